#pragma once

#include "document/TemplateDocument.h"

namespace zeph {

// What the editor's view asks of the document it shows: the template, which
// changes only through its own edits, and the changes that the document
// makes itself so its title and its settings follow.
class ViewDocument {
 public:
  virtual ~ViewDocument() = default;
  virtual TemplateDocument& Template() = 0;
  // The new model's empty template and tables, remembered in the settings at
  // once; the title names the new model.
  virtual void SwitchModel(int typeCode) = 0;
  // The model's tables again, and the title that names the model.
  virtual void LoadModelTables() = 0;
};

}  // namespace zeph
