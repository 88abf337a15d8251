// The kit's texts as Qt strings. Resource data, list cells and the kit's own strings are UTF-8
// bytes in a std::string_view, which need not end in a NUL; every widget text the kit makes
// from them is made here. Covered by tests/kit/qt_text_test.cpp.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

#include "kit/resources/resource_module.h"

namespace vexora::kit {

// `text`, UTF-8, as a Qt string.
QString ToQString(std::string_view text);

// String `number` as LoadStringResource finds it (the module's, else the kit's own text), as a
// Qt string; empty when neither has it.
QString LoadQString(const ResourceModule& module, int32_t number);

// The kit's own text `number` (StandardString), whatever the program's module holds: for what
// the kit says by itself, apart from any program's resources.
QString KitText(int32_t number);

}  // namespace vexora::kit
