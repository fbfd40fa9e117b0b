#include "QrPicture.h"

#include <QPainter>

#ifdef TARVIK_QRENCODE
#include <qrencode.h>
#endif

#include <memory>

std::vector<std::vector<bool>> QrPicture::Modules(const QString& text) {
#ifndef TARVIK_QRENCODE
    (void)text;
    return {};
#else
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    std::vector<std::vector<bool>> modules;
    if (!code)
        return modules;
    const int width = code->width;
    modules.assign(static_cast<std::size_t>(width),
                   std::vector<bool>(static_cast<std::size_t>(width)));
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            // The lowest bit of each byte is the module's colour; the others say what it is part
            // of.
            modules[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                (code->data[y * width + x] & 1) != 0;
    return modules;
#endif
}

QImage QrPicture::Draw(const QString& text, int scale) {
    const auto modules = Modules(text);
    if (modules.empty())
        return {};
    const int width = static_cast<int>(modules.size());
    const int side = (width + 2 * kQuietZone) * scale;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            if (modules[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
                painter.fillRect((x + kQuietZone) * scale, (y + kQuietZone) * scale, scale, scale,
                                 Qt::black);
    return picture;
}
