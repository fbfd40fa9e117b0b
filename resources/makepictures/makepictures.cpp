// Draws Tarvik's button pictures and its icon: anti-aliased shapes written as 32-bit BMP, ICO and
// PNG.
//
// Usage: makepictures OUTPUT_FOLDER
// Writes, at the sizes of the table resources/picturesizes.txt: play.bmp, pause.bmp, about.bmp,
// setting.bmp, reset.bmp, close.bmp (white line art on transparency), ok.bmp and cancel.bmp (a
// green check mark and a red cross), each of them drawn again at the table's larger sizes
// (play-48.bmp, ok-30.bmp ...), the window's icon as icon16.bmp ..., the icon for the desktop's
// icon theme as icon16.png ...; and MAINICON.ico (48 and 32 pixels at 32, 8 and 4 bits, then 16,
// 20, 24, 40, 64 and 256 pixels), icon.svg, and the Windows installer's picture for its first
// and last pages, installer.bmp.
// The output depends on nothing but this file and the table, so the committed pictures can be
// checked against a fresh run.

#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Drawings.h"
#include "GeneratedFile.h"
#include "PictureFiles.h"
#include "PictureSizes.h"
#include "Png.h"

using namespace pictures;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: makepictures OUTPUT_FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    // Each picture of the table of sizes, on its grid: the button pictures on 32 units, the
    // dialog's on 20, the icon on 48.
    const std::vector<Layer> icon = IconLayers();
    const std::map<std::string_view, std::pair<std::vector<Layer>, double>> drawings = {
        {"play", {{{Framed(PlaySymbol()), kWhite}}, 32}},
        {"pause", {{{Framed(PauseSymbol()), kWhite}}, 32}},
        {"about", {{{Framed(AboutSymbol()), kWhite}}, 32}},
        {"setting", {{{Framed(SettingSymbol()), kWhite}}, 32}},
        {"reset", {{{Framed(ResetSymbol()), kWhite}}, 32}},
        {"close", {{{Framed(CloseSymbol()), kWhite}}, 32}},
        {"ok", {OkLayers(), 20}},
        {"cancel", {CancelLayers(), 20}},
        {"icon", {icon, 48}},
        {"theme", {icon, 48}},
    };
    bool ok = true;
    for (const PictureSizes& row : kPictureSizes) {
        const auto drawing = drawings.find(row.name);
        if (drawing == drawings.end()) {
            std::cerr << "makepictures: the table of sizes names " << row.name
                      << ", which it does not draw\n";
            return 1;
        }
        const auto& [layers, units] = drawing->second;
        const std::string name(row.name);
        for (const int size : row.sizes) {
            if (size == 0)
                break;
            const Image image = Render(layers, units, size);
            if (name == "icon") // the window's icon, as bitmaps the toolkit reads without a plugin
                ok = Save(folder, "icon" + std::to_string(size) + ".bmp", Bitmap(image)) && ok;
            else if (name == "theme") // the desktop's icon theme
                ok = Save(folder, "icon" + std::to_string(size) + ".png", Png(image)) && ok;
            else if (size == row.sizes[0]) // the design's picture
                ok = Save(folder, name + ".bmp", Bitmap(image)) && ok;
            else // drawn anew for a scaled screen, not the design's picture scaled up
                ok = Save(folder, name + "-" + std::to_string(size) + ".bmp", Bitmap(image)) && ok;
        }
    }
    // The design's 48 and 32 pixels at 32, 8 and 4 bits (the first image is the 48 at 32 bits),
    // then every other size Windows asks for: its title bars, taskbar and Explorer at 100-200 %.
    std::vector<IconEntry> entries;
    for (int bits : {32, 8, 4})
        for (int size : {48, 32})
            entries.push_back({Render(icon, 48, size), bits, false});
    for (int size : {16, 20, 24, 40, 64})
        entries.push_back({Render(icon, 48, size), 32, false});
    entries.push_back({Render(icon, 48, 256), 32, true});
    ok = Save(folder, "MAINICON.ico", Icon(entries)) && ok;
    ok = Save(folder, "icon.svg", Svg(icon, 48)) && ok;
    ok = Save(folder, "installer.bmp", WizardBitmap(Render(icon, 48, 128))) && ok;
    if (!ok) {
        std::cerr << "makepictures: cannot write to " << folder << "\n";
        return 1;
    }
    return 0;
}
