// The kit's texts as Qt strings: every byte of a UTF-8 text and no byte past its end, strings
// loaded from the module before the kit's own, and the texts that are the kit's alone.
#include "kit/qt_text.h"

#include <gtest/gtest.h>

#include <string_view>

#include "kit/commands.h"
#include "kit/gui_application.h"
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

TEST(QtTextTest, TheKitsOwnTextsComeFromItsOneTable) {
    struct Case {
        int32_t number;
        QString text;
    };
    const Case cases[] = {
        {kIdleMessageString, "Ready"},
        {kToolbarExtensionString, "More buttons"},
        {kUntitledString, "Untitled"},
        {kFailedToOpenFileString, "The file %1 could not be opened.\n%2"},
        {kRecentFileEntryString, "&%1 %2"},
        {kCaptionSeparatorString, " - "},
        {4711, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(KitText(c.number), c.text);
    }
}

TEST(QtTextTest, TheNoDisplayLineSaysWhatIsMissingAndHowToRunHeadless) {
    EXPECT_EQ(NoDisplayMessage("Scribe", ""),
              "Scribe: no display to show its windows on (DISPLAY is not set); set "
              "QT_QPA_PLATFORM=offscreen to run it headless");
    EXPECT_EQ(NoDisplayMessage("scribe-frame", ":9"),
              "scribe-frame: no display to show its windows on (the display :9 could not be "
              "opened); set QT_QPA_PLATFORM=offscreen to run it headless");
}

}  // namespace
}  // namespace vexora::kit
