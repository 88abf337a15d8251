// The lookups of a resource module and the kit's own vocabulary, over the made-up Scribe module:
// every resource is found by its number and nothing else is, strings fall back to the kit's own
// texts only where the module has none, and the command texts split as menus and bars show them.
#include "kit/resources/resource_module.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/commands.h"
#include "kit/support/test_resources.h"

namespace vexora::kit {
namespace {

using test_support::kScribeAboutDialogId;
using test_support::kScribeResourceId;
using test_support::ScribeDocResources;
using test_support::ScribeFrameResources;

// Each pointer is asserted before it is followed, since a lookup that finds nothing returns null.
// The counts pin down that the right resource was found, not merely some resource.
TEST(ResourceModuleTest, FindsEachResourceByItsNumberOnly) {
    const ResourceModule& module = ScribeDocResources();
    ASSERT_NE(module.FindMenu(kScribeResourceId), nullptr);
    EXPECT_EQ(module.FindMenu(kScribeResourceId)->items.size(), 4u);
    ASSERT_NE(module.FindAccelerators(kScribeResourceId), nullptr);
    EXPECT_EQ(module.FindAccelerators(kScribeResourceId)->entries.size(), 14u);
    ASSERT_NE(module.FindToolbar(kScribeResourceId), nullptr);
    EXPECT_EQ(module.FindToolbar(kScribeResourceId)->ButtonCount(), 8);
    ASSERT_NE(module.FindIcon(kScribeResourceId), nullptr);
    ASSERT_NE(module.FindDialog(kScribeAboutDialogId), nullptr);
    EXPECT_EQ(module.FindDialog(kScribeAboutDialogId)->caption, "About Scribe");

    // 129 is a number that none of these four kinds has in the module.
    EXPECT_EQ(module.FindMenu(129), nullptr);
    EXPECT_EQ(module.FindAccelerators(129), nullptr);
    EXPECT_EQ(module.FindToolbar(129), nullptr);
    EXPECT_EQ(module.FindIcon(129), nullptr);
    // This number does name a menu, a toolbar and an icon, so the null shows that each kind is
    // looked up separately.
    EXPECT_EQ(module.FindDialog(kScribeResourceId), nullptr);
}

// The empty module can be queried like any other; its lookups give no value or null.
TEST(ResourceModuleTest, TheEmptyModuleHasNothing) {
    const ResourceModule& empty = ResourceModule::Empty();
    EXPECT_FALSE(empty.FindString(kScribeResourceId).has_value());
    EXPECT_EQ(empty.FindMenu(kScribeResourceId), nullptr);
    EXPECT_EQ(empty.FindToolbar(kScribeResourceId), nullptr);
    EXPECT_EQ(empty.FindDialog(kScribeAboutDialogId), nullptr);
    EXPECT_EQ(empty.version, nullptr);
}

TEST(ResourceModuleTest, StringsComeFromTheModuleAndElseFromTheKit) {
    struct Case {
        const ResourceModule* module;
        int32_t number;
        // What the module itself holds. No value means the string is absent, which differs from a
        // string that is present but empty.
        std::optional<std::string_view> inModule;
        // What a caller gets after the fallback; it is empty when neither the module nor the kit
        // has the number.
        std::string_view loaded;
    };
    const Case cases[] = {
        {&ScribeDocResources(), kAppTitleString, "Scribe", "Scribe"},
        {&ScribeFrameResources(), kScribeResourceId, "Scribe Frame", "Scribe Frame"},
        {&ScribeFrameResources(), kAppTitleString, std::nullopt, ""},
        {&ScribeDocResources(), ID_FILE_NEW, "Create a new document\nNew",
         "Create a new document\nNew"},
        // The kit's own texts, which Scribe leaves to the kit.
        {&ScribeDocResources(), kIdleMessageString, std::nullopt, "Ready"},
        {&ScribeDocResources(), ID_INDICATOR_CAPS, std::nullopt, "CAP"},
        {&ScribeDocResources(), ID_INDICATOR_NUM, std::nullopt, "NUM"},
        {&ScribeDocResources(), ID_INDICATOR_SCRL, std::nullopt, "SCRL"},
        {&ResourceModule::Empty(), kIdleMessageString, std::nullopt, "Ready"},
        {&ScribeDocResources(), 4711, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // FindString looks in the module alone, while LoadStringResource goes on to the kit's
        // texts. For the idle message the first gives no value and the second "Ready"; for the
        // application title, which the kit lacks, a module without it ends with an empty text.
        EXPECT_EQ(c.module->FindString(c.number), c.inModule);
        EXPECT_EQ(LoadStringResource(*c.module, c.number), c.loaded);
    }
}

TEST(ResourceModuleTest, ToolbarImagesFollowTheButtonsWithoutSeparators) {
    const ToolbarResource& toolbar = *ScribeDocResources().FindToolbar(kScribeResourceId);
    struct Case {
        int32_t command;
        int32_t image;
    };
    // The eight buttons use images 0 to 7, with About holding the last. A command without a button
    // gives -1, and so does the separator's own number, which takes up no image.
    const Case cases[] = {{ID_FILE_NEW, 0},  {ID_FILE_SAVE, 2}, {ID_EDIT_CUT, 3},
                          {ID_APP_ABOUT, 7}, {ID_APP_EXIT, -1}, {kToolbarSeparator, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(toolbar.ImageIndex(c.command), c.image);
    }
}

TEST(ResourceModuleTest, TextsSplitAtTheirLineFeedAndTab) {
    EXPECT_EQ(SplitCommandString("Open an existing document\nOpen").statusPrompt,
              "Open an existing document");
    EXPECT_EQ(SplitCommandString("Open an existing document\nOpen").toolTip, "Open");
    // Without a line feed there is no tool tip part, and the result is an empty text; a menu text
    // without a tab likewise gives an empty accelerator text.
    EXPECT_EQ(SplitCommandString("Open this document").toolTip, "");
    EXPECT_EQ(SplitMenuText("&New\tCtrl+N").label, "&New");
    EXPECT_EQ(SplitMenuText("&New\tCtrl+N").acceleratorText, "Ctrl+N");
    EXPECT_EQ(SplitMenuText("E&xit").acceleratorText, "");
    // The third value of the entry yields "Shift" and the fourth "Alt"; the command number at the
    // end does not show in the text.
    EXPECT_EQ(AcceleratorText({Key::Backspace, false, false, true, ID_EDIT_UNDO}), "Alt+Backspace");
    EXPECT_EQ(AcceleratorText({Key::F6, false, true, false, ID_PREV_PANE}), "Shift+F6");
}

TEST(KitVocabularyTest, SystemCommandsHaveTheirPromptsAndOthersNone) {
    struct Case {
        int32_t command;
        int32_t prompt;
    };
    // Prompts start at 61184 and rise by one for every 16 in the command: 0xF120 is 0x120 above
    // 0xF000, which is 18 steps, giving 61202. 0xF1F0 and 0xEFFF lie just outside the range at
    // either end and give 0, as an ordinary command does.
    const Case cases[] = {{0xF000, 61184}, {0xF010, 61185}, {0xF120, 61202}, {0xF1E0, 61214},
                          {0xF1F0, 0},     {0xEFFF, 0},     {ID_FILE_NEW, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(SystemCommandPromptNumber(c.command), c.prompt);
    }
    // The recent file commands have consecutive numbers, so adding 2 to the first names the third.
    // An unknown number gives an empty name.
    EXPECT_EQ(CommandName(ID_FILE_MRU_FILE1 + 2), "ID_FILE_MRU_FILE3");
    EXPECT_EQ(CommandName(4711), "");
    // The sixteenth entry is the last that counts as a recent file; the number after it does not.
    EXPECT_TRUE(IsRecentFileCommand(ID_FILE_MRU_FILE16));
    EXPECT_FALSE(IsRecentFileCommand(ID_FILE_MRU_FILE16 + 1));
}

}  // namespace
}  // namespace vexora::kit
