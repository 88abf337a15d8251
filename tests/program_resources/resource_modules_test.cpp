// Each program's resource module holds that program's resources under the numbers its windows
// ask for, and nothing of the other program's: string table, menu, accelerators, toolbar with
// its strip, icons, About template and version block.
#include <gtest/gtest.h>

#include <string>

#include "demo_data/accelerators.h"
#include "demo_data/dialog_templates.h"
#include "demo_data/menu.h"
#include "demo_data/string_table.h"
#include "demo_data/toolbar.h"
#include "demo_data/version_info.h"
#include "program_resources/program_modules.h"

namespace vexora {
namespace {

// Checks that ModuleOf gives each program a module wired to that program's own demo data. The
// first test walks both programs and compares most lookups with the demo_data functions by
// address, not by content. The document icon and the title strings then have to be found in one
// module and missing from the other, which shows that the two are not mixed up.
constexpr DemoProgram kPrograms[] = {DemoProgram::DocView, DemoProgram::SingleWindow};

TEST(ResourceModulesTest, EachProgramsModuleHoldsItsOwnResources) {
    for (DemoProgram program : kPrograms) {
        SCOPED_TRACE(std::string(ProgramName(program)));
        const kit::ResourceModule& module = ModuleOf(program);
        // Equal data pointers mean that the module refers to the demo_data table itself; a copy
        // with the same strings would fail. The size is compared too, since a shorter view can
        // start at the same address.
        EXPECT_EQ(module.strings.data(), StringTable(program).data());
        EXPECT_EQ(module.strings.size(), StringTable(program).size());
        ASSERT_NE(module.FindMenu(kMainResourceId), nullptr);
        EXPECT_EQ(module.FindMenu(kMainResourceId)->items.data(), MainMenu(program).data());
        ASSERT_NE(module.FindAccelerators(kMainResourceId), nullptr);
        // Accelerators takes no program, so both modules are held to the same number of entries.
        EXPECT_EQ(module.FindAccelerators(kMainResourceId)->entries.size(), Accelerators().size());
        const kit::ToolbarResource* toolbar = module.FindToolbar(kMainResourceId);
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->buttons.data(), ToolbarLayout(program).data());
        EXPECT_EQ(toolbar->ButtonCount(), kToolbarImageCount);
        EXPECT_EQ(toolbar->imageWidth, kToolbarImageWidth);
        EXPECT_EQ(toolbar->imageHeight, kToolbarImageHeight);
        EXPECT_EQ(toolbar->strip.width, kToolbarImageWidth * kToolbarImageCount);
        // The pointer is compared but not dereferenced, so a null result fails here without an
        // ASSERT first.
        EXPECT_EQ(module.FindDialog(kAboutDialogId), &AboutDialogTemplate(program));
        EXPECT_EQ(module.version, &ProgramVersion(program));
        ASSERT_NE(module.FindIcon(kMainResourceId), nullptr);
        EXPECT_EQ(module.FindIcon(kMainResourceId)->large.width, 32);
        EXPECT_EQ(module.FindIcon(kMainResourceId)->small.width, 16);
    }
    // Only the document/view program carries the document icon.
    EXPECT_NE(ModuleOf(DemoProgram::DocView).FindIcon(kDocumentIconId), nullptr);
    EXPECT_EQ(ModuleOf(DemoProgram::SingleWindow).FindIcon(kDocumentIconId), nullptr);
}

TEST(ResourceModulesTest, TheTitlesNameEachProgram) {
    EXPECT_EQ(ModuleOf(DemoProgram::DocView).FindString(kit::kAppTitleString), "VexoraDemo");
    EXPECT_EQ(ModuleOf(DemoProgram::SingleWindow).FindString(kMainTitleString), "WtlVexoraDemo");
    // The two programs keep their titles under different numbers, so this lookup has to test
    // false.
    EXPECT_FALSE(ModuleOf(DemoProgram::SingleWindow).FindString(kit::kAppTitleString));
}

}  // namespace
}  // namespace vexora
