// The program's picture on the main window and in the about box.
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/statbmp.h>

#include "tests/editor/EditorHarness.h"

namespace zeph::test {
namespace {

// Drawn: the keyboard covers most of the square, its rounded corners and the
// space beside the card stay clear.
::testing::AssertionResult ShowsThePicture(const wxBitmap& bitmap, int size) {
  // The size is checked before the loops, which read pixels up to size in both directions and
  // would run past a smaller picture.
  if (!bitmap.IsOk() || bitmap.GetSize() != wxSize(size, size))
    return ::testing::AssertionFailure() << "no " << size << "-pixel picture";
  const wxImage image = bitmap.ConvertToImage();
  // A pixel counts when its alpha is above 128. A picture without an alpha channel counts none and
  // fails as empty.
  int opaque = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      opaque += image.HasAlpha() && image.GetAlpha(x, y) > 128 ? 1 : 0;
  const int area = size * size;
  // At 32 pixels the area is 1024, so from 512 to 921 drawn pixels pass. A blank picture and a
  // full square both fail.
  if (opaque < area / 2 || opaque > area * 9 / 10)
    return ::testing::AssertionFailure() << opaque << " of " << area << " pixels drawn";
  return ::testing::AssertionSuccess();
}

TEST_F(EditorTest, MainWindowHasTheIconInEverySizeOfTheDesktop) {
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    // Without FALLBACK_NONE the bundle could answer with an icon of another size, and a missing
    // size would be harder to notice.
    const wxIcon icon = Frame().GetIcons().GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
    ASSERT_TRUE(icon.IsOk());
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    EXPECT_TRUE(ShowsThePicture(bitmap, size));
  }
}

TEST_F(EditorTest, AboutBoxShowsTheProgramsPicture) {
  wxTEST_DIALOG(RunCommand(wxID_ABOUT), Expect<wxDialog>(wxID_OK, [](wxDialog& about) {
                  wxStaticBitmap* picture = nullptr;
                  for (wxWindow* child : about.GetChildren()) {
                    if (auto* found = dynamic_cast<wxStaticBitmap*>(child))
                      picture = found;
                  }
                  // Must stop here before the pointer is used. It leaves just the lambda, so the
                  // dialog is still answered with OK.
                  ASSERT_NE(picture, nullptr);
                  EXPECT_TRUE(ShowsThePicture(picture->GetBitmap(), 32));
                  EXPECT_EQ(picture->GetSize(), wxSize(32, 32));
                }));
}

}  // namespace
}  // namespace zeph::test
