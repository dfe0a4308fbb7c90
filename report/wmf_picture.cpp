// Embedded metafiles of rich-text letters, drawn by libwmf's gd device into memory.
#include "report/wmf_picture.h"

#include <QPainter>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

#include <memory>

namespace zelto::report {

namespace {

quint16 word(const QByteArray &data, int index)
{
    // Index 26 covers bytes 52 and 53, so the data needs at least 54 bytes; anything shorter reads
    // as 0 instead of past the end.
    if (data.size() < 2 * index + 2)
        return 0;
    return quint16(uchar(data[2 * index]) | (uchar(data[2 * index + 1]) << 8));
}

void appendWord(QByteArray &out, quint16 w)
{
    // Low byte first, as metafiles store words: 0x9AC6 becomes C6 9A.
    out.append(char(w & 0xFF));
    out.append(char(w >> 8));
}

struct ApiDeleter {
    void operator()(wmfAPI *api) const
    {
        // Closing the memory stream needs the live api, so it comes before the destroy. The
        // deleter takes over only after a successful open; the earlier failure paths destroy the
        // api themselves.
        wmf_mem_close(api);
        wmf_api_destroy(api);
    }
};

} // namespace

QByteArray placeableMetafile(const QByteArray &data)
{
    // The key's low word comes first. With x and y both 0 the checksum is 0xCDD7 ^ 0x9AC6 ^ 0x0060
    // = 0x5771, and the header takes 22 bytes before the data.
    const quint16 words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, word(data, 26), word(data, 25), 96, 0, 0};
    quint16 checksum = 0;
    QByteArray out;
    for (const quint16 w : words) {
        checksum ^= w;
        appendWord(out, w);
    }
    appendWord(out, checksum);
    out.append(data);
    return out;
}

// Steps:
// 1. libwmf opens the metafile from memory with its gd device writing to an image.
// 2. The metafile is scanned for its bounding box and its size at 96 dots per inch.
// 3. It is played onto the gd image; the gd pixels (alpha 0 opaque to 127 clear) are laid onto
//    white.
QImage drawMetafile(const QByteArray &metafile)
{
    // Step 1:
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    wmfAPI *raw = nullptr;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&raw, flags, &options) != wmf_E_None) {
        if (raw)
            wmf_api_destroy(raw);
        return {};
    }
    // libwmf reads from this buffer during scan and play. Declared before `api`, it is destroyed
    // after it.
    QByteArray bytes = metafile;
    if (wmf_mem_open(raw, reinterpret_cast<unsigned char *>(bytes.data()), bytes.size()) !=
        wmf_E_None) {
        wmf_api_destroy(raw);
        return {};
    }
    const std::unique_ptr<wmfAPI, ApiDeleter> api(raw);
    wmf_gd_t *device = WMF_GD_GetData(raw);
    device->type = wmf_gd_image;
    // Step 2:
    wmfD_Rect box{};
    if (wmf_scan(raw, 0, &box) != wmf_E_None)
        return {};
    unsigned int width = 0, height = 0;
    // The limit also keeps the pixel index below 100,000,000, well within an unsigned int.
    if (wmf_display_size(raw, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0 ||
        width > 10000 || height > 10000)
        return {};
    // The device creates its image from these values when playing starts, so they must be set
    // before `wmf_play`.
    device->bbox = box;
    device->width = width;
    device->height = height;
    // Step 3:
    if (wmf_play(raw, 0, &box) != wmf_E_None || !device->gd_image)
        return {};
    const int *pixels = wmf_gd_image_pixels(device->gd_image);
    if (!pixels)
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (unsigned int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (unsigned int x = 0; x < width; ++x) {
            const unsigned int p = unsigned(pixels[y * width + x]);
            // Turns gd's 0 to 127 into 255 to 0: alpha 64 gives 255 - 128 = 127, and black at that
            // opacity becomes (0 + 255 * 128) / 255 = 128.
            const int opacity = 255 - int((p >> 24) & 0x7F) * 255 / 127;
            const auto over = [opacity](int c) {
                return (c * opacity + 255 * (255 - opacity)) / 255;
            };
            line[x] =
                qRgb(over(int((p >> 16) & 0xFF)), over(int((p >> 8) & 0xFF)), over(int(p & 0xFF)));
        }
    }
    return image;
}

QImage transparentCopy(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The inner block ends the painter before `flat` is read.
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    QImage result = flat.convertToFormat(QImage::Format_ARGB32);
    const QRgb clear = flat.pixel(0, flat.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Alpha is forced to opaque on both sides, so only the colour counts. Every matching
            // pixel is cleared, wherever it lies in the picture.
            if ((line[x] | 0xFF000000u) == (clear | 0xFF000000u))
                line[x] = 0;
        }
    }
    return result;
}

} // namespace zelto::report
