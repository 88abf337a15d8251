// CWinApp: the application object of a document/view program, and what the framework does at
// start and end around it: the profile store, the recent-file list, the document templates, the
// command-line forms, the file and print commands it offers to the program's message map, and
// the entry AfxWinMain that runs the program. One application object exists at a time.
// Covered by tests/kit/docview/docview_flow_test.cpp.
#pragma once

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "kit/docview/message_map.h"
#include "kit/resources/resource_module.h"

namespace vexora::kit::docview {

class CCmdUI;
class CDocTemplate;
class CDocument;
class CFrameWnd;

// What the command line asks for. The platform has no shell services (dynamic data exchange,
// automation servers, a registry of document types), so the forms that need them run like a
// plain start.
class CCommandLineInfo {
  public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister };

    virtual ~CCommandLineInfo() = default;
    // One argument: a flag when it starts with / or -, else a parameter.
    virtual void ParseParam(const QString& param, bool isFlag, bool isLast);

    ShellCommand shellCommand = FileNew;
    QString fileName;
    QString printerName;
    QString driverName;
    QString portName;
    bool runEmbedded = false;
    bool runAutomated = false;

  private:
    int printToParameters = 0;  // parameters still owed to /pt after the file name
};

// The most recently used files, newest first, at most `maxEntries`, kept in the profile under
// `section` with entries `entryFormat` (%1 is the entry number from 1), each name as its bytes
// (EncodeFileName), so that every name survives a restart.
class CRecentFileList {
  public:
    CRecentFileList(int maxEntries, QString section, QString entryFormat);

    void Add(const QString& path);
    void Remove(int index);
    int GetSize() const { return maxSize; }
    int GetCount() const { return static_cast<int>(files.size()); }
    const QString& operator[](int index) const { return files[static_cast<size_t>(index)]; }
    void ReadList();
    void WriteList() const;
    // The recent-file items of the menu that holds `ui`'s item: the greyed placeholder while
    // the list is empty, else one item per file.
    void UpdateMenu(CCmdUI* ui);

  private:
    int maxSize;
    QString sectionName;
    QString entryName;
    std::vector<QString> files;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

  public:
    // `resources` is the program's resource module: every menu, string, toolbar, icon and
    // dialog template of the program is loaded from it, so it must outlive the application
    // object. Without an application name the name is the module's application title string.
    explicit CWinApp(const ResourceModule& resources, const char* appName = nullptr);
    ~CWinApp() override;

    virtual bool InitInstance();
    virtual int ExitInstance();
    // Runs the event loop until the main window has closed; the exit code.
    virtual int Run();

    // The arguments the program was started with, without the program's own name.
    void SetCommandLine(const QStringList& arguments) { commandLine = arguments; }
    void ParseCommandLine(CCommandLineInfo& info) const;
    bool ProcessShellCommand(CCommandLineInfo& info);

    const QString& GetAppName() const { return appName; }
    const ResourceModule& GetResources() const { return *resources; }
    const QString& GetRegistryKey() const { return registryKey; }
    CFrameWnd* GetMainWnd() const { return mainWnd; }
    void SetMainWnd(CFrameWnd* frame) { mainWnd = frame; }

    void AddDocTemplate(CDocTemplate* docTemplate);
    CDocTemplate* GetFirstDocTemplate() const;
    virtual CDocument* OpenDocumentFile(const QString& path);
    virtual void AddToRecentFileList(const QString& path);
    CRecentFileList* GetRecentFileList() const { return recentFiles.get(); }
    void CloseAllDocuments(bool endSession);
    bool SaveAllModified();
    // Asks for a file name with the kit's file dialog; false when the user cancelled.
    virtual bool DoPromptFileName(QString& fileName, bool open);
    // The printer every print job, preview and print setup of this application uses.
    QPrinter* GetPrinter();
    // The command line's printer for /pt, or empty.
    const QString& GetPrintToName() const { return printToName; }

    // The main window closed: no more main window, and the event loop may end.
    void OnMainWindowClosed();

    // Reports `text` to the user; by default in a message box over the main window.
    virtual void DoMessageBox(const QString& text);

    bool OnCmdMsg(int id, CCmdUI* ui) override;

  protected:
    void Enable3dControls();
    void SetRegistryKey(const char* key);
    void LoadStdProfileSettings(int maxRecentFiles = 4);
    void SaveStdProfileSettings();

    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnUpdateRecentFileMenu(CCmdUI* ui);
    bool OnOpenRecentFile(int id);

    DECLARE_MESSAGE_MAP()

  private:
    const ResourceModule* resources;
    QString appName;
    QString registryKey;
    QStringList commandLine;
    QString printToName;
    CFrameWnd* mainWnd = nullptr;
    std::vector<std::unique_ptr<CDocTemplate>> templates;
    std::unique_ptr<CRecentFileList> recentFiles;
    std::unique_ptr<QPrinter> printer;
};

// The application object, or null when none exists.
CWinApp* AfxGetApp();
// The resource module that the kit loads from: the application's, or the empty module while no
// application exists.
const ResourceModule& AfxGetResourceHandle();
// Reports a text to the user through the application (a message box).
void AfxMessageBox(const QString& text);
// The arguments after the program's name, each keeping its bytes (DecodeFileName): a file name
// that is not valid text still names its file.
QStringList CommandLineArguments(int argc, char** argv);

// The program's entry: makes the Qt application for the arguments, runs InitInstance, the
// event loop while it returned true, ExitInstance, and returns the exit code.
int AfxWinMain(int argc, char** argv);

// What the entry does once the Qt application exists: InitInstance, the event loop while it
// returned true, ExitInstance; the exit code.
int AfxRunApplication(CWinApp& app);

// The command number being carried out right now, 0 outside a command.
int GetCurrentCommandId();

}  // namespace vexora::kit::docview
