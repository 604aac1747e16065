#include "editor/outputtest/KeyToText.h"
