// The kit's texts as Qt strings; see qt_text.h.
#include "kit/qt_text.h"

namespace vexora::kit {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString LoadQString(const ResourceModule& module, int32_t number) {
    return ToQString(LoadStringResource(module, number));
}

QString KitText(int32_t number) {
    return LoadQString(ResourceModule::Empty(), number);
}

}  // namespace vexora::kit
