// CVexoraDemoApp: start-up and the About command.
#include "docview_app/vexora_demo_app.h"

#include <new>

#include "demo_data/program.h"
#include "docview_app/about_dialog.h"
#include "docview_app/main_frame.h"
#include "docview_app/resource_module.h"
#include "docview_app/vexora_demo_doc.h"
#include "docview_app/vexora_demo_view.h"
#include "kit/commands.h"
#include "kit/docview/doc_template.h"
#include "kit/docview/frame_wnd.h"

namespace vexora {

namespace docview = kit::docview;
using docview::CWinApp;
using namespace kit;

// New, Open and Print Setup go straight to the base class's handlers; of these commands only About
// is handled by this class.
BEGIN_MESSAGE_MAP(CVexoraDemoApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CVexoraDemoApp::CVexoraDemoApp() : CWinApp(VexoraDemoResources()) {}

bool CVexoraDemoApp::InitInstance() {
    Enable3dControls();
    // Set before the profile settings are loaded, because the recent-file list is read from under
    // this key.
    SetRegistryKey(kProfileKey);
    LoadStdProfileSettings(kRecentFileCount);

    // The nothrow form returns null when memory runs out instead of throwing, which is what makes
    // the null test below meaningful.
    auto* docTemplate = new (std::nothrow)
        docview::CSingleDocTemplate(kMainResourceId, RUNTIME_CLASS(CVexoraDemoDoc),
                                    RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVexoraDemoView));
    // Without a template there is no window to show: start-up ends here.
    if (docTemplate == nullptr) return false;
    // Must precede ProcessShellCommand, which needs a registered template to build a document with
    // its frame and view.
    AddDocTemplate(docTemplate);

    docview::CCommandLineInfo command;
    ParseCommandLine(command);
    // Returning here on failure keeps the GetMainWnd() calls below from running when no main
    // window was made.
    if (!ProcessShellCommand(command)) return false;

    GetMainWnd()->ShowWindow(docview::SW_SHOW);
    GetMainWnd()->UpdateWindow();
    return true;
}

void CVexoraDemoApp::OnAppAbout() {
    // A local object suffices because DoModal returns only once the box is closed.
    CAboutDialog about;
    about.DoModal();
}

}  // namespace vexora
