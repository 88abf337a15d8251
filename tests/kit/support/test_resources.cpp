// Scribe, a made-up program whose resources the kit's tests load: the standard file, edit, view
// and help commands in a menu, an accelerator table and a toolbar, a few strings of its own, an
// icon and a dialog template. The kit's own strings ("Ready", the indicators) are left out, so
// that the tests see the kit fill them in. See test_resources.h.
#include "kit/support/test_resources.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "kit/commands.h"

namespace vexora::kit::test_support {
namespace {

// clang-format off
constexpr const char* kStrip[] = {
    "128 15 3 1",
    ". c None",
    "k c #000000",
    "r c #C00000",
    "................................................................................................................................",
    ".kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk.",
    ".k............k..k............k..k............k..k............k..k............k..k............k..k............k..k............k.",
    ".k............k..k............k..k............k..k............k..k............k..k............k..k............k..k............k.",
    ".k.r..........k..k.rr.........k..k.rrr........k..k.rrrr.......k..k.rrrrr......k..k.rrrrrr.....k..k.rrrrrrr....k..k.rrrrrrrr...k.",
    ".k............k..k............k..k............k..k............k..k............k..k............k..k............k..k............k.",
    ".k............k..k............k..k............k..k............k..k............k..k............k..k............k..k............k.",
    ".k............k..k............k..k............k..k............k..k............k..k............k..k............k..k............k.",
    ".k............k..k............k..k............k..k............k..k............k..k............k..k............k..k............k.",
    ".k............k..k............k..k............k..k............k..k............k..k............k..k............k..k............k.",
    ".k............k..k............k..k............k..k............k..k............k..k............k..k............k..k............k.",
    ".k............k..k............k..k............k..k............k..k............k..k............k..k............k..k............k.",
    ".k............k..k............k..k............k..k............k..k............k..k............k..k............k..k............k.",
    ".kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk..kkkkkkkkkkkkkk.",
    "................................................................................................................................",
};

// An XPM picture: the first string gives width, height, number of colours and characters per
// pixel, followed by the colours and then one string per pixel row. That makes 1 + 3 + 32 = 36
// strings here, and the size has to agree with the 32, 32 given beside kIcon32 in Resources.
constexpr const char* kIcon32[] = {
    "32 32 3 1",
    ". c None",
    "k c #000000",
    "r c #0000C0",
    "................................",
    "................................",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..k..........................k..",
    "..k..........................k..",
    "..k..........................k..",
    "..k..........................k..",
    "..k..........................k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k.....rrrrrrrrrrrrrrrr.....k..",
    "..k..........................k..",
    "..k..........................k..",
    "..k..........................k..",
    "..k..........................k..",
    "..k..........................k..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "................................",
    "................................",
};

// A drawing of its own with a margin of one pixel where the large icon has two. It needs 1 + 3 +
// 16 = 20 strings.
constexpr const char* kIcon16[] = {
    "16 16 3 1",
    ". c None",
    "k c #000000",
    "r c #0000C0",
    "................",
    ".kkkkkkkkkkkkkk.",
    ".k............k.",
    ".k............k.",
    ".k............k.",
    ".k...rrrrrr...k.",
    ".k...rrrrrr...k.",
    ".k...rrrrrr...k.",
    ".k...rrrrrr...k.",
    ".k...rrrrrr...k.",
    ".k...rrrrrr...k.",
    ".k............k.",
    ".k............k.",
    ".k............k.",
    ".kkkkkkkkkkkkkk.",
    "................",
};
// clang-format on

const std::vector<MenuItem>& Menu() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Resources calls this while it is being built, so the menu is finished before it and
    // destroyed after it. The key behind a tab is text for display: a changed key has to be
    // changed in kAccelerators as well.
    static const std::vector<MenuItem> menu{
        MenuPopup("&File", {MenuCommand("&New\tCtrl+N", ID_FILE_NEW),
                            MenuCommand("&Open...\tCtrl+O", ID_FILE_OPEN),
                            MenuCommand("&Save\tCtrl+S", ID_FILE_SAVE),
                            MenuCommand("Save &As...", ID_FILE_SAVE_AS), MenuSeparator(),
                            MenuCommand("&Print...\tCtrl+P", ID_FILE_PRINT),
                            MenuCommand("Print Pre&view", ID_FILE_PRINT_PREVIEW), MenuSeparator(),
                            MenuCommand("Recent File", ID_FILE_MRU_FILE1, /*grayed=*/true),
                            MenuSeparator(), MenuCommand("E&xit", ID_APP_EXIT)}),
        MenuPopup("&Edit", {MenuCommand("&Undo\tCtrl+Z", ID_EDIT_UNDO), MenuSeparator(),
                            MenuCommand("Cu&t\tCtrl+X", ID_EDIT_CUT),
                            MenuCommand("&Copy\tCtrl+C", ID_EDIT_COPY),
                            MenuCommand("&Paste\tCtrl+V", ID_EDIT_PASTE)}),
        MenuPopup("&View", {MenuCommand("&Toolbar", ID_VIEW_TOOLBAR),
                            MenuCommand("&Status Bar", ID_VIEW_STATUS_BAR)}),
        MenuPopup("&Help", {MenuCommand("&About Scribe...", ID_APP_ABOUT)}),
    };
    return menu;
}

// The flags come in the order Ctrl, Shift, Alt, and the compiler does not notice if they are
// swapped. With false, false, true the Backspace row below means Alt+Backspace.
constexpr Accelerator Keys(Key key, bool ctrl, bool shift, bool alt, int32_t command) {
    return {key, ctrl, shift, alt, command};
}

// A command may have several keys: Undo has Ctrl+Z and Alt+Backspace, of which the menu shows only
// the first. The two pane commands have keys but no menu item. The accelerator test relies on
// Ctrl+F6 and a plain O having no row here.
constexpr Accelerator kAccelerators[] = {
    Keys(Key::N, true, false, false, ID_FILE_NEW),
    Keys(Key::O, true, false, false, ID_FILE_OPEN),
    Keys(Key::S, true, false, false, ID_FILE_SAVE),
    Keys(Key::P, true, false, false, ID_FILE_PRINT),
    Keys(Key::Z, true, false, false, ID_EDIT_UNDO),
    Keys(Key::X, true, false, false, ID_EDIT_CUT),
    Keys(Key::C, true, false, false, ID_EDIT_COPY),
    Keys(Key::V, true, false, false, ID_EDIT_PASTE),
    Keys(Key::Backspace, false, false, true, ID_EDIT_UNDO),
    Keys(Key::Delete, false, true, false, ID_EDIT_CUT),
    Keys(Key::Insert, true, false, false, ID_EDIT_COPY),
    Keys(Key::Insert, false, true, false, ID_EDIT_PASTE),
    Keys(Key::F6, false, false, false, ID_NEXT_PANE),
    Keys(Key::F6, false, true, false, ID_PREV_PANE),
};

// Eight commands, as many as kStrip has pictures, and two separators, which have none; a further
// button needs a further picture. The toolbar test counts these ten entries, and the command bar
// test relies on Undo, Exit and Save As being absent.
constexpr int32_t kButtons[] = {
    ID_FILE_NEW,  ID_FILE_OPEN,  ID_FILE_SAVE,      kToolbarSeparator, ID_EDIT_CUT,
    ID_EDIT_COPY, ID_EDIT_PASTE, kToolbarSeparator, ID_FILE_PRINT,     ID_APP_ABOUT,
};

constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// A row names either a text or a numbered resource: the first has an empty text and the icon's
// number, the others a text and 0. Rectangles hold left, top, width and height, so the OK button
// reaches from 150 to 200, inside the dialog's 207.
constexpr DialogControl kAboutControls[] = {
    {kStaticClass, IDC_STATIC, {}, kScribeResourceId, {10, 10, 21, 20}, kChild | SS_ICON},
    {kStaticClass, IDC_STATIC, "Scribe 0.9", 0, {40, 10, 100, 8}, kChild | SS_LEFT},
    {kButtonClass, IDOK, "OK", 0, {150, 7, 50, 14}, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
// In Win32, DS_SETFONT says that a template carries a font, so it belongs with the font name and
// size given here.
constexpr DialogTemplate kAboutDialog{
    kScribeAboutDialogId,
    "About Scribe",
    "MS Sans Serif",
    8,
    207,
    60,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    kAboutControls,
};

// The strings both flavours share besides their own.
constexpr StringResource kCommandStrings[] = {
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    {ID_FILE_PRINT, "Print the active document\nPrint"},
    {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
    {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
    {ID_FILE_MRU_FILE1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 1, "Open this document"},
    {ID_FILE_MRU_FILE1 + 2, "Open this document"},
    {ID_FILE_MRU_FILE1 + 3, "Open this document"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_EDIT_UNDO, "Undo the last action\nUndo"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
};

// Keeps the tables of one flavour together with the module that presents them. The flavours differ
// only in the strings passed to the constructor; menu, keys, toolbar, icons and dialog are the
// same.
struct Resources {
    explicit Resources(std::initializer_list<StringResource> own) : strings(own) {
        strings.insert(strings.end(), std::begin(kCommandStrings), std::end(kCommandStrings));
        // The flavour's own strings stand in front of the shared twenty, so the joined list, 2 +
        // 20 or 4 + 20 long, is put in order of number. std::sort is not stable: two strings with
        // the same number would come out in no fixed order, so a number should occur once.
        std::sort(
            strings.begin(), strings.end(),
            [](const StringResource& a, const StringResource& b) { return a.number < b.number; });
        // Has to come last, because inserting and sorting change the vector and module must get
        // the finished table.
        module.strings = strings;
    }
    std::vector<StringResource> strings;
    MenuResource menus[1] = {{kScribeResourceId, Menu()}};
    AcceleratorResource accelerators[1] = {{kScribeResourceId, kAccelerators}};
    // A picture is 16 by 15, so the strip of 128 by 15 holds 128 / 16 = 8 of them. These numbers
    // have to change together with kStrip.
    ToolbarResource toolbars[1] = {{kScribeResourceId, 1, 16, 15, kButtons, {128, 15, kStrip}}};
    IconResource icons[1] = {{kScribeResourceId, {32, 32, kIcon32}, {16, 16, kIcon16}}};
    const DialogTemplate* dialogs[1] = {&kAboutDialog};
    // Members are initialised in the order of their declaration, so the arrays have to stay above
    // the module built from them. The strings are missing from this list because the constructor
    // body completes them later.
    ResourceModule module{
        .menus = menus,
        .acceleratorTables = accelerators,
        .toolbars = toolbars,
        .icons = icons,
        .dialogs = dialogs,
    };
};

}  // namespace

// Builds the tables on the first call and returns the same module from then on. String 128 has
// seven fields parted by line breaks, of which the second, fourth and fifth are empty; their line
// breaks have to stay, or the later fields move up.
const ResourceModule& ScribeDocResources() {
    static const Resources resources{
        {kScribeResourceId, "Scribe\n\nScrdoc\n\n\nScribe.Document\nScrdoc Document"},
        {kAppTitleString, "Scribe"},
    };
    return resources.module;
}

// Keeps an object of its own, apart from the document flavour's. Its string 128 is the one the
// string test cuts: "Scribe Frame" in a buffer of 4 gives "Scr".
const ResourceModule& ScribeFrameResources() {
    static const Resources resources{
        {kScribeResourceId, "Scribe Frame"},
        {kSystemCommandPromptFirst, "Change the window size"},
        {kHighCommandPromptString, "Activate this window"},
        {kRecentFilePromptString, "Open this document"},
    };
    return resources.module;
}

}  // namespace vexora::kit::test_support
