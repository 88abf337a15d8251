// CVexoraDemoApp: the program's application object. Its start-up registers the document
// template of the document, frame and view, carries out the command line and shows the main
// window; its own command is the About box.
#pragma once

#include "kit/docview/win_app.h"

namespace vexora {

// The profile key under which the framework keeps the recent-file list.
inline constexpr const char* kProfileKey = "Local AppWizard-Generated Applications";
// Entries of the recent-file list.
inline constexpr int kRecentFileCount = 4;

class CVexoraDemoApp : public kit::docview::CWinApp {
  public:
    // The application object hands the program's resource module to the framework.
    CVexoraDemoApp();

    bool InitInstance() override;

  protected:
    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

}  // namespace vexora
