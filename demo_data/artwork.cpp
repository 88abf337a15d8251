// The pictures of icons 128 and 129 and of toolbar bitmap 128, drawn for this project as XPM
// text in one 16-colour palette (transparent plus fifteen of the classic sixteen colours); see
// artwork.h. Covered by tests/demo_data/artwork_test.cpp.
#include "demo_data/artwork.h"

namespace vexora {
namespace {

// clang-format off
// Icon 128, large: a report list with its sorted column shaded.
constexpr const char* kProgramIcon32[] = {
    "32 32 16 1",
    ". c None",
    "k c #000000",
    "r c #800000",
    "g c #008000",
    "o c #808000",
    "n c #000080",
    "p c #800080",
    "t c #008080",
    "s c #C0C0C0",
    "d c #808080",
    "R c #FF0000",
    "G c #00FF00",
    "Y c #FFFF00",
    "B c #0000FF",
    "C c #00FFFF",
    "w c #FFFFFF",
    "................................",
    "................................",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    ".knnnnnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".knnnnnnnnnnnnnnnnnnnnnnnnsssnk.",
    ".knnnnnnnnnnnnnnnnnnnnnnnnsssnk.",
    ".knnnnnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".ksssssssssdwsssssssdwssssssssk.",
    ".ksssssssssdwskkkkksdwssssssssk.",
    ".ksssssssssdwsskkkssdwssssssssk.",
    ".kddddddddddwdddkddddwddddddddk.",
    ".kwwwwwwwwwwCCCCCCCCCwwwwwwwwwk.",
    ".kwwkkkkkkkwCCttttttCkkkkkkkkwk.",
    ".kwwwwwwwwwwCCCCCCCCCwwwwwwwwwk.",
    ".kwwwkkkkkkwCtttttttCwkkkkkkkwk.",
    ".kwwwwwwwwwwCCCCCCCCCwwwwwwwwwk.",
    ".kwkkkkkkkkwCCCtttttCkkkkkkkkwk.",
    ".kwwwwwwwwwwCCCCCCCCCwwwwwwwwwk.",
    ".kwwwwkkkkkwCtttttttCwwkkkkkkwk.",
    ".kwwwwwwwwwwCCCCCCCCCwwwwwwwwwk.",
    ".kwwkkkkkkkwCCttttttCwkkkkkkkwk.",
    ".kwwwwwwwwwwCCCCCCCCCwwwwwwwwwk.",
    ".kwwwkkkkkkwCCCCttttCkkkkkkkkwk.",
    ".kwwwwwwwwwwCCCCCCCCCwwwwwwwwwk.",
    ".kwkkkkkkkkwCtttttttCwwwkkkkkwk.",
    ".kwwwwwwwwwwCCCCCCCCCwwwwwwwwwk.",
    ".kwwwwwkkkkwCCttttttCwkkkkkkkwk.",
    ".kwwwwwwwwwwCCCCCCCCCwwwwwwwwwk.",
    ".kwwwwwwwwwwCCCCCCCCCwwwwwwwwwk.",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    "................................",
    "................................",
};

// Icon 128, small.
constexpr const char* kProgramIcon16[] = {
    "16 16 16 1",
    ". c None",
    "k c #000000",
    "r c #800000",
    "g c #008000",
    "o c #808000",
    "n c #000080",
    "p c #800080",
    "t c #008080",
    "s c #C0C0C0",
    "d c #808080",
    "R c #FF0000",
    "G c #00FF00",
    "Y c #FFFF00",
    "B c #0000FF",
    "C c #00FFFF",
    "w c #FFFFFF",
    "................",
    "kkkkkkkkkkkkkkkk",
    "knnnnnnnnnnnnnnk",
    "knnnnnnnnnnnnnnk",
    "kssssdskksdssssk",
    "kddddddddddddddk",
    "kwwwwwCCCCCwwwwk",
    "kwkkkwCtttCkkkwk",
    "kwwwwwCCCCCwwwwk",
    "kwwkkwCCttCkkkwk",
    "kwwwwwCCCCCwwwwk",
    "kwkkkwCtttCwkkwk",
    "kwwwwwCCCCCwwwwk",
    "kwwwkwCCttCkkkwk",
    "kkkkkkkkkkkkkkkk",
    "................",
};

// Icon 129, large: a page holding a small table.
constexpr const char* kDocumentIcon32[] = {
    "32 32 16 1",
    ". c None",
    "k c #000000",
    "r c #800000",
    "g c #008000",
    "o c #808000",
    "n c #000080",
    "p c #800080",
    "t c #008080",
    "s c #C0C0C0",
    "d c #808080",
    "R c #FF0000",
    "G c #00FF00",
    "Y c #FFFF00",
    "B c #0000FF",
    "C c #00FFFF",
    "w c #FFFFFF",
    "................................",
    ".....kkkkkkkkkkkkkkkk...........",
    ".....kwwwwwwwwwwwwwksk..........",
    ".....kwwwwwwwwwwwwwkssk.........",
    ".....kwwwwwwwwwwwwwksssk........",
    ".....kwwwwwwwwwwwwwkssssk.......",
    ".....kwwwwwwwwwwwwwksssssk......",
    ".....kwwwwwwwwwwwwwkssssssk.....",
    ".....kwwwwwwwwwwwwwkkkkkkkk.....",
    ".....kwwwwwwwwwwwwwwwwwwwwk.....",
    ".....kwwwwwwwwwwwwwwwwwwwwk.....",
    ".....kwwkkkkkkkkkkkkkkkkwwk.....",
    ".....kwwksssskssssksssskwwk.....",
    ".....kwwkkkkkkkkkkkkkkkkwwk.....",
    ".....kwwkwwwwkwwwwkwwwwkwwk.....",
    ".....kwwkwdddkwnnnkwdddkwwk.....",
    ".....kwwkwwwwkwwwwkwwwwkwwk.....",
    ".....kwwkwwwwkwwwwkwwwwkwwk.....",
    ".....kwwkwwddknnnnkwdddkwwk.....",
    ".....kwwkwwwwkwwwwkwwwwkwwk.....",
    ".....kwwkwwwwkwwwwkwwwwkwwk.....",
    ".....kwwkwdddkwnnnkwwddkwwk.....",
    ".....kwwkwwwwkwwwwkwwwwkwwk.....",
    ".....kwwkwwwwkwwwwkwwwwkwwk.....",
    ".....kwwkwwddknnnnkwdddkwwk.....",
    ".....kwwkwwwwkwwwwkwwwwkwwk.....",
    ".....kwwkwwwwkwwwwkwwwwkwwk.....",
    ".....kwwkkkkkkkkkkkkkkkkwwk.....",
    ".....kwwwwwwwwwwwwwwwwwwwwk.....",
    ".....kwwwwwwwwwwwwwwwwwwwwk.....",
    ".....kkkkkkkkkkkkkkkkkkkkkk.....",
    "................................",
};

// Icon 129, small.
constexpr const char* kDocumentIcon16[] = {
    "16 16 16 1",
    ". c None",
    "k c #000000",
    "r c #800000",
    "g c #008000",
    "o c #808000",
    "n c #000080",
    "p c #800080",
    "t c #008080",
    "s c #C0C0C0",
    "d c #808080",
    "R c #FF0000",
    "G c #00FF00",
    "Y c #FFFF00",
    "B c #0000FF",
    "C c #00FFFF",
    "w c #FFFFFF",
    "..kkkkkkkkk.....",
    "..kwwwwwwksk....",
    "..kwwwwwwkssk...",
    "..kwwwwwwksssk..",
    "..kwwwwwwkkkkk..",
    "..kwwwwwwwwwwk..",
    "..kwkkkkkkkkwk..",
    "..kwksskssskwk..",
    "..kwkwwkwwwkwk..",
    "..kwkddknnnkwk..",
    "..kwkwwkwwwkwk..",
    "..kwkddknnnkwk..",
    "..kwkwwkwwwkwk..",
    "..kwkkkkkkkkwk..",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
};

// Bitmap 128: new page, folder, disk, scissors, copy, paste, printer, question mark; each row
// is written as the eight 16-pixel rows of the images side by side.
constexpr const char* kToolbarStrip[] = {
    "128 15 16 1",
    ". c None",
    "k c #000000",
    "r c #800000",
    "g c #008000",
    "o c #808000",
    "n c #000080",
    "p c #800080",
    "t c #008080",
    "s c #C0C0C0",
    "d c #808080",
    "R c #FF0000",
    "G c #00FF00",
    "Y c #FFFF00",
    "B c #0000FF",
    "C c #00FFFF",
    "w c #FFFFFF",
    "................" "................" "................" "................"
        "................" "................" "................" "................",
    "..kkkkkkkk......" "................" ".kkkkkkkkkkkkkk." "....k......k...."
        "kkkkkk.........." ".....kkkkk......" ".....kkkkkkkk..." ".....nnnnn......",
    "..kwwwwwwkk....." ".kkkk..........." ".knnwwwwwwwwnnk." "....k......k...."
        "kwwwwkk........." ".rrrrksssskrrr.." ".....kwwwwwwk..." "....nnnnnnn.....",
    "..kwwwwwwkwk...." "kYwYwk.........." ".knnwwwwwwwwnnk." "....kk....kk...."
        "kwkkwkwk........" ".roorkkkkkkoor.." "....kwkkkkwk...." "...nnn...nnn....",
    "..kwwwwwwkwwk..." "kwYwYwkkkkkkk..." ".knnwddddddwnnk." ".....k....k....."
        "kwwwwkkkkkkk...." ".rooooooooooor.." "....kwwwwwwk...." "...nnn...nnn....",
    "..kwwwwwwkkkkk.." "kYwYwYwYwYwYk..." ".knnwwwwwwwwnnk." ".....kk..kk....."
        "kwkkkkwwwwwkk..." ".roooookkkkkkkk." "..kkkkkkkkkkkk.." ".........nnn....",
    "..kwwwwwwwwwwk.." "kwYwYwYwYwYwk..." ".knnwddddddwnnk." "......kkkk......"
        "kwwwkwkkkwwkwk.." ".roooookwwwwwkwk" ".ksssssssssssdk." "........nnn.....",
    "..kwwwwwwwwwwk.." "kYwYkkkkkkkkkkkk" ".knnwwwwwwwwnnk." ".......kk......."
        "kwkkkwwwwwwkkkk." ".roooookwkkkwkkk" "kwwwwwwwwwwwwdk." ".......nnn......",
    "..kwwwwwwwwwwk.." "kwYkoooooooooook" ".knnnnnnnnnnnnk." "......nkkn......"
        "kwwwkwkkkkwwwwk." ".roooookwwwwwwwk" "ksssssssssGsdk.." "......nnn.......",
    "..kwwwwwwwwwwk.." "kYkoooooooooook." ".knnsssssssssnk." ".....n.nn.n....."
        "kkkkkwwwwwwwwwk." ".roooookwkkkkkwk" "kkkkkkkkkkkkdk.." "......nnn.......",
    "..kwwwwwwwwwwk.." "kwkooooooooook.." ".knnsskkssssnnk." "...nnn.n..nnn..."
        "....kwkkkkkkkwk." ".roooookwwwwwwwk" "kssssssssssdk..." "................",
    "..kwwwwwwwwwwk.." "kkoooooooooook.." ".knnsskkssssnnk." "..n...nn.n...n.."
        "....kwwwwwwwwwk." ".roooookwkkkkkwk" ".kddddddddddk..." "......nnn.......",
    "..kwwwwwwwwwwk.." "kkkkkkkkkkkkk..." ".knnsskkssssnnk." "..n...n..n...n.."
        "....kwkkkkkkkwk." ".roooookwwwwwwwk" "..kwwwwwwwwk...." "......nnn.......",
    "..kkkkkkkkkkkk.." "................" "..kkkkkkkkkkkkk." "..n...n..n...n.."
        "....kwwwwwwwwwk." ".rrrrrrkkkkkkkkk" "..kkkkkkkkkk...." "................",
    "................" "................" "................" "...nnn....nnn..."
        "....kkkkkkkkkkk." "................" "................" "................",
};
// clang-format on

}  // namespace

// Picks one of two separately drawn pictures; nothing is scaled. The large one has eight lines of
// list text and a three-row sort arrow, the small one four lines and a single arrow row, so a
// change to the design has to be drawn in both. Each array holds a header string, sixteen colour
// strings and then one string per pixel row. With one character per pixel, pixel (x, y) is
// character x of string 17 + y: in the large picture, the top left corner of the black frame, at
// (1, 2), is character 1 of string 19.
XpmImage ProgramIcon(IconSize size) {
    // The width and height given here repeat the first two numbers of the array's own header, "32
    // 32 16 1", and nothing in this function compares them, so a redrawn picture of another size
    // needs both changed. The third number counts the colour strings: dropping an unused colour
    // without lowering it would make an XPM reader take the first pixel row as a colour.
    if (size == IconSize::Large) return {32, 32, kProgramIcon32};
    // Every value other than Large ends here, which today means Small alone. A third enumerator
    // added to IconSize would get the 16 x 16 picture without any complaint from this code, so it
    // needs its own test above.
    return {16, 16, kProgramIcon16};
}

// Works like ProgramIcon, again from two separate drawings: the table on the page has three
// columns in the large picture and two in the small one. The page is narrower than the square, and
// the pixels around it are '.', the colour None, so the background shows through there and past
// the folded corner. Both arrays list the full palette although the drawings use only six of its
// entries.
XpmImage DocumentIcon(IconSize size) {
    // 49 strings: the header, sixteen colours and 32 rows. The page fills columns 5 to 26, which
    // leaves five transparent columns on each side.
    if (size == IconSize::Large) return {32, 32, kDocumentIcon32};
    // 33 strings: the header, sixteen colours and 16 rows. The page uses the full height here,
    // with two transparent columns left on each side, so it has no clear row above or below as the
    // large one has.
    return {16, 16, kDocumentIcon16};
}

// Returns all the button pictures as one image, to be cut up by position: image k, counted from 0,
// covers columns 16k to 16k + 15, so the scissors, image 3, are columns 48 to 63. Reordering the
// pictures therefore means moving the same 16-character piece in every pixel row. The eight pieces
// of a row have no commas between them and join into one string of 128 characters; a stray comma
// would split the row and push all later rows down.
XpmImage ToolbarStrip() {
    // The size comes from the toolbar's constants, while the array's header spells it out as "128
    // 15 16 1". The two have to agree: eight images of 16 pixels make the 128, and the height has
    // to be 15. Adding a button picture thus takes a new piece in each of the fifteen rows and a
    // larger width in the header, along with the changed count.
    return {kToolbarImageWidth * kToolbarImageCount, kToolbarImageHeight, kToolbarStrip};
}

}  // namespace vexora
