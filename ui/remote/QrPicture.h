// A QR code of a link as libqrencode makes it, and its picture: dark modules on white with the
// four-module quiet zone that a phone's camera needs around it.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

class QrPicture {
public:
    /// The modules of `text`'s QR code (byte mode, error correction M, the smallest version that
    /// holds it), row by row, true where dark; empty when libqrencode cannot encode it, or
    /// where the build has no libqrencode.
    static std::vector<std::vector<bool>> Modules(const QString& text);
    /// The code drawn `scale` pixels a module, with the quiet zone; a null image when it cannot be
    /// encoded.
    static QImage Draw(const QString& text, int scale);

    /// The quiet zone's width, in modules.
    static constexpr int kQuietZone = 4;
};
