// The kit's texts as Qt strings: every byte of a UTF-8 text and no byte past its end, and
// strings loaded from the module before the kit's own.
#include "kit/qt_text.h"

#include <gtest/gtest.h>

#include <string_view>

#include "kit/commands.h"
#include "kit/support/test_resources.h"

namespace vexora::kit {
namespace {

TEST(QtTextTest, ATextKeepsItsCharactersAndEndsWhereItsViewEnds) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view text;
        QString expected;
    };
    const Case cases[] = {
        {"", QString()},
        {"Ready", QStringLiteral("Ready")},
        {"caf\xc3\xa9 \xe2\x82\xac", QStringLiteral(u"caf\u00e9 \u20ac")},
        {"a\0b"sv, QString(QStringLiteral("a")) + QChar(0) + QLatin1Char('b')},
        // A view into a longer text: what follows it is not part of it.
        {"&File and more"sv.substr(0, 5), QStringLiteral("&File")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ToQString(c.text), c.expected);
    }
}

TEST(QtTextTest, StringsLoadFromTheModuleAndElseFromTheKit) {
    const ResourceModule& scribe = test_support::ScribeDocResources();
    EXPECT_EQ(LoadQString(scribe, kAppTitleString), "Scribe");
    EXPECT_EQ(LoadQString(scribe, ID_FILE_NEW), "Create a new document\nNew");
    EXPECT_EQ(LoadQString(scribe, kIdleMessageString), "Ready");
    EXPECT_EQ(LoadQString(scribe, 4711), QString());
    EXPECT_EQ(LoadQString(ResourceModule::Empty(), kAppTitleString), QString());
}

}  // namespace
}  // namespace vexora::kit
