// CWinApp: start-up services, the recent-file list, the command line and the entry.
#include "kit/docview/win_app.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>

#include "kit/commands.h"
#include "kit/docview/doc_template.h"
#include "kit/docview/document.h"
#include "kit/docview/file_names.h"
#include "kit/docview/frame_wnd.h"
#include "kit/gui_application.h"
#include "kit/qt_text.h"

namespace vexora::kit::docview {
namespace {

// Ties a program's start, its documents, its recent-file list and its end to one application
// object. The CWinApp constructor registers the object in this pointer; the free functions, the
// recent-file list and its menu items find the application through it, so the object must exist
// before AfxWinMain looks for it. From there control runs through InitInstance, Run and
// ExitInstance. File commands end in the first document template, and the recent-file list lives
// in QSettings under the registry key and application name, which must therefore be set before the
// list is read.
CWinApp* currentApp = nullptr;

QWidget* MainWidget() {
    CWinApp* app = AfxGetApp();
    CFrameWnd* frame = app != nullptr ? app->GetMainWnd() : nullptr;
    return frame != nullptr ? frame->GetWidget() : nullptr;
}

// A recent file's name goes into the profile as its bytes, so that a name that is not valid
// UTF-8 finds its file again after a restart: as text, the profile would keep replacement
// characters in place of those bytes. Entries kept as text, as the list was first stored, are
// read as they were.
QVariant ProfileValue(const QString& file) {
    return EncodeFileName(file);
}

QString FileNameFrom(const QVariant& value) {
    // The stored type tells the two forms apart. A missing entry arrives as an invalid value and
    // becomes an empty string, which ReadList skips.
    if (value.typeId() == QMetaType::QByteArray) return DecodeFileName(value.toByteArray());
    return value.toString();
}

// The most characters of a file's name a recent-file item shows.
constexpr int kShownNameLength = 30;

// Where the recent-file items keep their entry number and the placeholder its own text.
constexpr char kEntryProperty[] = "recentFileEntry";
constexpr char kPlaceholderTextProperty[] = "recentFilePlaceholderText";

}  // namespace

CWinApp* AfxGetApp() {
    return currentApp;
}

const ResourceModule& AfxGetResourceHandle() {
    return currentApp != nullptr ? currentApp->GetResources() : ResourceModule::Empty();
}

void AfxMessageBox(const QString& text) {
    // With an application object the text goes through its virtual DoMessageBox, so a program can
    // report it in its own way.
    if (CWinApp* app = AfxGetApp()) {
        app->DoMessageBox(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok);
    box.exec();
}

// ---- command line

void CCommandLineInfo::ParseParam(const QString& param, bool isFlag, bool) {
    if (isFlag) {
        const QString flag = param.toLower();
        // The last command flag wins, and a flag that matches none of these names is ignored.
        if (flag == QLatin1String("pt")) {
            shellCommand = FilePrintTo;
            printToParameters = 3;
        } else if (flag == QLatin1String("p")) {
            shellCommand = FilePrint;
        } else if (flag == QLatin1String("dde")) {
            shellCommand = FileDDE;
        } else if (flag == QLatin1String("unregister") || flag == QLatin1String("unregserver")) {
            shellCommand = AppUnregister;
        } else if (flag == QLatin1String("embedding")) {
            runEmbedded = true;
        } else if (flag == QLatin1String("automation")) {
            runAutomated = true;
        }
        return;
    }
    if (fileName.isEmpty()) {
        fileName = param;
        // Only the default command turns into an open: after /p or /pt the file name leaves the
        // print command in place.
        if (shellCommand == FileNew) shellCommand = FileOpen;
        return;
    }
    if (shellCommand == FilePrintTo && printToParameters > 0) {
        // The countdown picks the target. For "/pt a.txt lp drv port" the file name is taken
        // first, then 3 stores lp as the printer, 2 drv as the driver and 1 port as the port; at 0
        // further parameters are dropped.
        QString* target = printToParameters == 3   ? &printerName
                          : printToParameters == 2 ? &driverName
                                                   : &portName;
        *target = param;
        --printToParameters;
    }
}

// ---- recent files

CRecentFileList::CRecentFileList(int maxEntries, QString section, QString entryFormat)
    : maxSize(maxEntries), sectionName(std::move(section)), entryName(std::move(entryFormat)) {}

// Puts a file at the front, and an entry with the same absolute name moves instead of appearing
// twice. With room for four, adding c to a, b, c, d gives c, a, b, d; adding e then gives e, c, a,
// b and drops d.
void CRecentFileList::Add(const QString& path) {
    const QString absolute = AbsoluteFileName(path);
    std::erase_if(files, [&](const QString& file) { return file == absolute; });
    files.insert(files.begin(), absolute);
    if (static_cast<int>(files.size()) > maxSize) files.resize(static_cast<size_t>(maxSize));
}

// An index outside the list is ignored.
void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < GetCount()) files.erase(files.begin() + index);
}

void CRecentFileList::ReadList() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return;
    QSettings settings(app->GetRegistryKey(), app->GetAppName());
    settings.beginGroup(sectionName);
    // Cleared only once an application is known; without one the list keeps what it had.
    files.clear();
    for (int i = 0; i < maxSize; ++i) {
        const QString file = FileNameFrom(settings.value(entryName.arg(i + 1)));
        // Gaps close up: if only File1 and File3 are stored, they become entries 0 and 1.
        if (!file.isEmpty()) files.push_back(file);
    }
}

void CRecentFileList::WriteList() const {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return;
    QSettings settings(app->GetRegistryKey(), app->GetAppName());
    // The old group goes first, while no group is open and the name still means the top-level one.
    // Otherwise a list that shrank from four files to two would leave File3 and File4 behind to be
    // read at the next start.
    settings.remove(sectionName);
    settings.beginGroup(sectionName);
    for (int i = 0; i < GetCount(); ++i) {
        settings.setValue(entryName.arg(i + 1), ProfileValue(files[static_cast<size_t>(i)]));
    }
}

// Brings the menu into line with the list. The item being updated serves as entry 0, and the
// further items are made on the first run, then found again by their entry number and reused.
void CRecentFileList::UpdateMenu(CCmdUI* ui) {
    QAction* placeholder = ui->action;
    QMenu* menu = nullptr;
    if (placeholder != nullptr) {
        // The action can sit in other widgets besides a menu, so the first associated object that
        // is a menu is used. Without one there is nowhere to add items, and only the enabled state
        // is set.
        for (QObject* object : placeholder->associatedObjects()) {
            if ((menu = qobject_cast<QMenu*>(object)) != nullptr) break;
        }
    }
    if (menu == nullptr) {
        ui->Enable(GetCount() > 0);
        return;
    }
    // Saved only once: later runs find a file's name in the item's text, and saving that would
    // lose the wording needed when the list is empty again.
    if (!placeholder->property(kPlaceholderTextProperty).isValid()) {
        placeholder->setProperty(kPlaceholderTextProperty, placeholder->text());
    }
    // Entry 0 is the placeholder's own item; the others are added after it once.
    std::vector<QAction*> entries{placeholder};
    for (int i = 1; i < maxSize; ++i) {
        QAction* entry = nullptr;
        for (QAction* action : menu->actions()) {
            // Items without this property read as 0, which cannot match because i starts at 1.
            if (action->property(kEntryProperty).toInt() == i) entry = action;
        }
        if (entry == nullptr) {
            entry = new QAction(menu);
            entry->setProperty(kEntryProperty, i);
            const int command = RecentFileCommand(i);
            const std::string_view prompt =
                SplitCommandString(LoadStringResource(AfxGetResourceHandle(), command))
                    .statusPrompt;
            entry->setStatusTip(ToQString(prompt));
            // The application is looked up when the item is chosen, not when it is made. The entry
            // is also the connection's context, so the connection ends with it.
            QObject::connect(entry, &QAction::triggered, entry, [command] {
                CWinApp* app = AfxGetApp();
                if (app != nullptr && app->GetMainWnd() != nullptr) {
                    app->GetMainWnd()->SendCommand(command);
                }
            });
            const QList<QAction*> actions = menu->actions();
            // Each new item goes directly after the previous entry, which keeps the numbers in
            // order whatever follows in the menu. When that entry is the last action, the null
            // position appends.
            const qsizetype at = actions.indexOf(entries.back());
            QAction* before = at + 1 < actions.size() ? actions[at + 1] : nullptr;
            menu->insertAction(before, entry);
        }
        entries.push_back(entry);
    }
    if (files.empty()) {
        placeholder->setText(placeholder->property(kPlaceholderTextProperty).toString());
        placeholder->setVisible(true);
        ui->Enable(false);
        // Surplus items are hidden rather than deleted, so they can return when the list grows.
        for (size_t i = 1; i < entries.size(); ++i) entries[i]->setVisible(false);
        return;
    }
    ui->Enable(true);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i >= files.size()) {
            entries[i]->setVisible(false);
            continue;
        }
        QString shown = QDir::toNativeSeparators(ShortenedFileName(files[i], kShownNameLength));
        // A single & in an action's text marks a shortcut letter, so "a&b" must be written "a&&b"
        // to show as it is. Doubling after the shortening keeps the extra characters out of the
        // length limit.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The name is filled in last, so that a sequence such as %1 inside it is not taken for a
        // place marker.
        entries[i]->setText(
            KitText(kRecentFileEntryString).arg(static_cast<int>(i) + 1).arg(shown));
        entries[i]->setVisible(true);
        entries[i]->setEnabled(true);
    }
}

// ---- application

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(const ResourceModule& module, const char* name) : resources(&module) {
    appName = name != nullptr ? QString::fromUtf8(name) : LoadQString(module, kAppTitleString);
    // A later application object takes over this pointer from an earlier one.
    currentApp = this;
}

CWinApp::~CWinApp() {
    // The templates are destroyed while AfxGetApp still returns this object.
    templates.clear();
    printer.reset();
    // Cleared only when it is still this object's, so that one constructed later stays registered.
    if (currentApp == this) currentApp = nullptr;
}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::Run() {
    return QApplication::exec();
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    CloseAllDocuments(true);
    // Released here because AfxWinMain destroys the Qt application when it returns, while the
    // CWinApp object does not belong to it and lives on.
    printer.reset();
    return 0;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const {
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QString& argument = commandLine[i];
        // Here a file's absolute name starts with /, so / introduces a flag only when one of
        // the framework's flags follows; - always does.
        bool isFlag = argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        // "/home/a.txt" stays a file name, while "/P" becomes the flag "P", which ParseParam
        // lowers before comparing. A lone "-" or "/" is a parameter.
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('/'))) {
            static const QStringList flags{"p",           "pt",        "dde",       "unregister",
                                           "unregserver", "embedding", "automation"};
            isFlag = flags.contains(argument.mid(1), Qt::CaseInsensitive);
        }
        info.ParseParam(isFlag ? argument.mid(1) : argument, isFlag, i + 1 == commandLine.size());
    }
}

// Returns whether the program should go on to its event loop; the print forms return false even
// after a job that went well.
bool CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    switch (info.shellCommand) {
        case CCommandLineInfo::FileOpen:
            return OpenDocumentFile(info.fileName) != nullptr;
        case CCommandLineInfo::FilePrint:
        case CCommandLineInfo::FilePrintTo: {
            // A print command without a file falls through to the plain start below.
            if (info.fileName.isEmpty()) break;
            // Set before the print command is sent, so that GetPrintToName already answers while
            // the job runs. For /p it is empty.
            printToName = info.printerName;
            CDocTemplate* docTemplate = GetFirstDocTemplate();
            if (docTemplate == nullptr ||
                docTemplate->OpenDocumentFile(info.fileName, false) == nullptr) {
                return false;
            }
            if (mainWnd != nullptr) mainWnd->SendCommand(ID_FILE_PRINT_DIRECT);
            // The job is out: the program ends without showing a window.
            return false;
        }
        case CCommandLineInfo::FileNew:
        case CCommandLineInfo::FileDDE:
        case CCommandLineInfo::AppUnregister:
            break;
    }
    // The command is offered to the message map first, so a program's own handler for a new file
    // takes precedence; the built-in one runs only when nobody handled it.
    if (!OnCmdMsg(ID_FILE_NEW, nullptr)) OnFileNew();
    return mainWnd != nullptr;
}

void CWinApp::Enable3dControls() {
    // Qt's widget styles always draw controls with depth; there is nothing to switch on.
}

// Call this before LoadStdProfileSettings: ReadList builds its QSettings from this key, and
// WriteList uses whatever key is set at the end.
void CWinApp::SetRegistryKey(const char* key) {
    registryKey = QString::fromUtf8(key);
    QCoreApplication::setOrganizationName(registryKey);
    QCoreApplication::setApplicationName(appName);
}

void CWinApp::LoadStdProfileSettings(int maxRecentFiles) {
    // With no entries wanted the list stays null, which the code using it here checks for; its
    // menu item is then disabled.
    if (maxRecentFiles <= 0) return;
    recentFiles = std::make_unique<CRecentFileList>(
        maxRecentFiles, QStringLiteral("Recent File List"), QStringLiteral("File%1"));
    recentFiles->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
    if (recentFiles != nullptr) recentFiles->WriteList();
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate) {
    // Takes ownership, so the template must come from new and the caller must not delete it. The
    // first one added serves every new, open and print request made here.
    templates.emplace_back(docTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const {
    return templates.empty() ? nullptr : templates.front().get();
}

CDocument* CWinApp::OpenDocumentFile(const QString& path) {
    CDocTemplate* docTemplate = GetFirstDocTemplate();
    return docTemplate != nullptr ? docTemplate->OpenDocumentFile(path) : nullptr;
}

void CWinApp::AddToRecentFileList(const QString& path) {
    if (recentFiles != nullptr) recentFiles->Add(path);
}

void CWinApp::CloseAllDocuments(bool endSession) {
    for (const auto& docTemplate : templates) docTemplate->CloseAllDocuments(endSession);
}

bool CWinApp::SaveAllModified() {
    for (const auto& docTemplate : templates) {
        // Stops at the first template that refuses, without asking the rest.
        if (!docTemplate->SaveAllModified()) return false;
    }
    return true;
}

// The caller's name is replaced only on acceptance; on cancel it is left untouched.
bool CWinApp::DoPromptFileName(QString& fileName, bool open) {
    const int32_t title = open ? kOpenFileTitleString : kSaveAsTitleString;
    QFileDialog dialog(MainWidget(), KitText(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(KitText(kAllFilesFilterString));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Saving has to accept a name that does not exist yet, while opening requires an existing
    // file.
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().front();
    return true;
}

QPrinter* CWinApp::GetPrinter() {
    // Made on first use and then shared, so choices from the print setup reach later jobs.
    if (printer == nullptr) printer = std::make_unique<QPrinter>();
    return printer.get();
}

void CWinApp::OnMainWindowClosed() {
    // Cleared before the loop is told to end, so that a message box shown from now on has no
    // parent rather than a closed window.
    mainWnd = nullptr;
    QCoreApplication::exit(0);
}

void CWinApp::DoMessageBox(const QString& text) {
    QMessageBox box(QMessageBox::Warning, appName, text, QMessageBox::Ok, MainWidget());
    box.exec();
}

bool CWinApp::OnCmdMsg(int id, CCmdUI* ui) {
    // Caught here as a range because the message map has a row only for updating the first
    // recent-file item. Update requests carry a CCmdUI and go on to the map.
    if (ui == nullptr && IsRecentFileCommand(id)) return OnOpenRecentFile(id);
    return CCmdTarget::OnCmdMsg(id, ui);
}

void CWinApp::OnFileNew() {
    CDocTemplate* docTemplate = GetFirstDocTemplate();
    if (docTemplate != nullptr) docTemplate->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen() {
    QString fileName;
    if (DoPromptFileName(fileName, true)) OpenDocumentFile(fileName);
}

void CWinApp::OnFilePrintSetup() {
    // The choice of printer with its paper and options, for the print jobs to come: the print
    // dialog without the job's own settings (pages, copies), under the command's name and with
    // an OK that prints nothing.
    QPrintDialog dialog(GetPrinter(), MainWidget());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    const std::string_view name =
        SplitCommandString(LoadStringResource(*resources, ID_FILE_PRINT_SETUP)).toolTip;
    if (!name.empty()) dialog.setWindowTitle(ToQString(name));
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(KitText(kOkString));
    }
    dialog.exec();
}

void CWinApp::OnAppExit() {
    // As the close box does: the frame's close handler runs once this command has returned.
    if (QWidget* window = MainWidget()) window->close();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui) {
    if (recentFiles != nullptr)
        recentFiles->UpdateMenu(ui);
    else
        ui->Enable(false);
}

bool CWinApp::OnOpenRecentFile(int id) {
    const int index = id - ID_FILE_MRU_FILE1;
    // Returning false leaves the command unhandled when no such entry exists. The first
    // recent-file command is index 0, so the command two above it means the third file.
    if (recentFiles == nullptr || index < 0 || index >= recentFiles->GetCount()) return false;
    // A copy, not a reference: the list can be reordered while the file opens, since Add moves
    // entries.
    const QString path = (*recentFiles)[index];
    // A file that cannot be opened any more leaves the list (the failure was reported).
    if (OpenDocumentFile(path) == nullptr) recentFiles->Remove(index);
    return true;
}

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << DecodeFileName(QByteArray(argv[i]));
    return arguments;
}

int AfxWinMain(int argc, char** argv) {
    // A framework that cannot even make its windows ends as a failed start does.
    constexpr int kNoDisplayExitCode = -1;
    // Made before the arguments are collected: QApplication removes the options meant for Qt from
    // argc and argv, so the program does not see them as its own.
    const std::unique_ptr<QApplication> application =
        MakeApplication(argc, argv, kNoDisplayExitCode);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return 1;
    app->SetCommandLine(CommandLineArguments(argc, argv));
    return AfxRunApplication(*app);
}

int AfxRunApplication(CWinApp& app) {
    // A start that returns false skips the event loop but still gets its ExitInstance, whose
    // result becomes the exit code.
    if (!app.InitInstance()) return app.ExitInstance();
    const int exitCode = app.Run();
    const int exitInstance = app.ExitInstance();
    // A nonzero code from the loop wins: 3 and 0 give 3, while 0 and 2 give 2.
    return exitCode != 0 ? exitCode : exitInstance;
}

}  // namespace vexora::kit::docview
