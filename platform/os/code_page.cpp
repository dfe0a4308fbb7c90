#include "platform/os/code_page.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>

namespace zelto::os {

namespace {

// QString::toStdWString/fromStdWString give UCS-4 in host order, which iconv calls "WCHAR_T".
static_assert(sizeof(wchar_t) == 4, "iconv's WCHAR_T is assumed to be UCS-4");
constexpr const char *wideName = "WCHAR_T";

class Converter {
public:
    Converter(const QByteArray &to, const QByteArray &from)
        : cd_(iconv_open(to.constData(), from.constData()))
    {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input. `unitSize` is the size of one input character as skipped on a
    // character the target cannot take; `replacement` is written for it instead. `expected` is
    // the output size the conversion usually needs: the buffer starts there and grows by
    // doubling, so a single-byte code page costs one byte a character, not the input's four.
    std::string convert(const char *data, size_t size, size_t unitSize,
                        const std::string &replacement, size_t expected) const
    {
        std::string out;
        out.resize(expected + 16);
        char *in = const_cast<char *>(data);
        size_t inLeft = size;
        char *outPtr = out.data();
        size_t outLeft = out.size();
        auto grow = [&] {
            const size_t used = out.size() - outLeft;
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
        };
        auto put = [&](const std::string &bytes) {
            while (outLeft < bytes.size())
                grow();
            std::copy(bytes.begin(), bytes.end(), outPtr);
            outPtr += bytes.size();
            outLeft -= bytes.size();
        };
        while (inLeft > 0) {
            if (iconv(cd_, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG) {
                grow();
            } else if (errno == EILSEQ) {
                const size_t skip = std::min(unitSize, inLeft);
                in += skip;
                inLeft -= skip;
                put(replacement);
            } else { // EINVAL: an incomplete sequence ends the input
                put(replacement);
                inLeft = 0;
            }
        }
        // Flush a shift state (stateful code pages only).
        while (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1) &&
               errno == E2BIG)
            grow();
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
};

std::string wideReplacementChar()
{
    const wchar_t replacement = L'\uFFFD';
    std::string bytes(sizeof(wchar_t), '\0');
    std::memcpy(bytes.data(), &replacement, sizeof(wchar_t));
    return bytes;
}

} // namespace

std::optional<CodePage> CodePage::byName(const QString &name)
{
    const Converter probe(name.toLatin1(), wideName);
    if (name.isEmpty() || !probe.valid())
        return std::nullopt;
    return CodePage(name);
}

CodePage CodePage::windows1252()
{
    return CodePage(QStringLiteral("WINDOWS-1252"));
}

CodePage CodePage::cp850()
{
    return CodePage(QStringLiteral("CP850"));
}

QByteArray CodePage::fromUnicode(const QString &text) const
{
    const Converter converter(name_.toLatin1(), wideName);
    if (!converter.valid())
        return {};
    const std::wstring wide = text.toStdWString();
    const std::string bytes = converter.convert(reinterpret_cast<const char *>(wide.data()),
                                                wide.size() * sizeof(wchar_t), sizeof(wchar_t),
                                                std::string("?"), wide.size());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString CodePage::toUnicode(const QByteArray &bytes) const
{
    const Converter converter(wideName, name_.toLatin1());
    if (!converter.valid())
        return {};
    const std::string wide = converter.convert(bytes.constData(), static_cast<size_t>(bytes.size()),
                                               1, wideReplacementChar(),
                                               static_cast<size_t>(bytes.size()) * sizeof(wchar_t));
    std::wstring characters(wide.size() / sizeof(wchar_t), L'\0');
    std::memcpy(characters.data(), wide.data(), characters.size() * sizeof(wchar_t));
    return QString::fromStdWString(characters);
}

QByteArray toWindows1252(const QString &text)
{
    return CodePage::windows1252().fromUnicode(text);
}

QString fromWindows1252(const QByteArray &bytes)
{
    return CodePage::windows1252().toUnicode(bytes);
}

} // namespace zelto::os
