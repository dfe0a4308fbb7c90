// The value types of rich-text letters in the report engine: the format of one paragraph
// (`TRTFAktuell`), the paragraph list, the picture list, the link list and the conversion error.
//
// Letters are rich text as the editor control stores it: 8-bit text in Windows-1252. In memory
// every text is a QString; a character of the letter is the Unicode character of its
// Windows-1252 byte (rtf_code_page.h converts at the edges), so "\'e4" becomes "ä" and "\'80"
// the euro sign. The marker of a paragraph that a target leaves out is U+008D.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <stdexcept>

namespace zelto::report {

// Character styles of a rich-text run.
enum TRtfCharStyle { csBold = 0x1, csItalic = 0x2, csUnderline = 0x4 };
Q_DECLARE_FLAGS(TRtfCharStyles, TRtfCharStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TRtfCharStyles)

// The format of one paragraph and the character format at the current point of printing.
// Lengths are centimetres. The left indent is at most 12 cm and left plus right indent at most
// 12 cm, in the constructor and in both setters alike.
class TRTFAktuell {
public:
    TRTFAktuell() = default;
    TRTFAktuell(int Pnummer, int Pzeile, quint8 Palignment, double Pfirstindent, double Pleftindent,
                double Plinespacing, quint8 Plinespacingrule, quint8 Pnumbering,
                quint8 Pnumberingnumber, double Prightindent, double Pspaceafter,
                double Pspacebefore, quint16 Pmaxfontsize, quint8 Pminfontsize, quint8 Cnumbfont,
                quint8 Cnumbsize, quint8 Cnumbcolor);

    int paranummer() const { return paranummer_; }
    void setParanummer(int v) { paranummer_ = v; }
    int parazeile() const { return parazeile_; }
    void setParazeile(int v) { parazeile_ = v; }
    quint8 paraalignment() const { return paraalignment_; }
    void setParaalignment(quint8 v) { paraalignment_ = v; }
    double parafirstindent() const { return parafirstindent_; }
    void setParafirstindent(double v) { parafirstindent_ = v; }
    double paraleftindent() const { return paraleftindent_; }
    void setParaleftindent(double v);
    double paralinespacing() const { return paralinespacing_; }
    void setParalinespacing(double v) { paralinespacing_ = v; }
    quint8 paralinespacingrule() const { return paralinespacingrule_; }
    void setParalinespacingrule(quint8 v) { paralinespacingrule_ = v; }
    quint8 paranumbering() const { return paranumbering_; }
    void setParanumbering(quint8 v) { paranumbering_ = v; }
    quint8 paranumberingnumber() const { return paranumberingnumber_; }
    void setParanumberingnumber(quint8 v) { paranumberingnumber_ = v; }
    double pararightindent() const { return pararightindent_; }
    void setPararightindent(double v);
    double paraspaceafter() const { return paraspaceafter_; }
    void setParaspaceafter(double v) { paraspaceafter_ = v; }
    double paraspacebefore() const { return paraspacebefore_; }
    void setParaspacebefore(double v) { paraspacebefore_ = v; }
    quint16 paramaxfontsize() const { return paramaxfontsize_; }
    void setParamaxfontsize(quint16 v) { paramaxfontsize_ = v; }
    quint8 paraminfontsize() const { return paraminfontsize_; }
    void setParaminfontsize(quint8 v) { paraminfontsize_ = v; }
    quint8 charfont() const { return charfont_; }
    void setCharfont(quint8 v) { charfont_ = v; }
    quint8 charsize() const { return charsize_; }
    void setCharsize(quint8 v) { charsize_ = v; }
    quint8 charcolor() const { return charcolor_; }
    void setCharcolor(quint8 v) { charcolor_ = v; }
    TRtfCharStyles charstyle() const { return charstyle_; }
    void setCharstyle(TRtfCharStyles v) { charstyle_ = v; }
    // 0 normal, 1 subscript, 2 superscript.
    quint8 charsubsuper() const { return charsubsuper_; }
    void setCharsubsuper(quint8 v) { charsubsuper_ = v; }
    quint8 numbcharfont() const { return numbcharfont_; }
    void setNumbcharfont(quint8 v) { numbcharfont_ = v; }
    quint8 numbcharsize() const { return numbcharsize_; }
    void setNumbcharsize(quint8 v) { numbcharsize_ = v; }
    quint8 numbcharcolor() const { return numbcharcolor_; }
    void setNumbcharcolor(quint8 v) { numbcharcolor_ = v; }

private:
    int paranummer_ = 0;
    int parazeile_ = 0;
    quint8 paraalignment_ = 0;
    double parafirstindent_ = 0;
    double paraleftindent_ = 0;
    double paralinespacing_ = 0;
    quint8 paralinespacingrule_ = 0;
    quint8 paranumbering_ = 0;
    quint8 paranumberingnumber_ = 0;
    double pararightindent_ = 0;
    double paraspaceafter_ = 0;
    double paraspacebefore_ = 0;
    quint16 paramaxfontsize_ = 0;
    quint8 paraminfontsize_ = 0;
    quint8 charfont_ = 0;
    quint8 charsize_ = 0;
    quint8 charcolor_ = 0;
    TRtfCharStyles charstyle_;
    quint8 charsubsuper_ = 0;
    quint8 numbcharfont_ = 0;
    quint8 numbcharsize_ = 0;
    quint8 numbcharcolor_ = 0;
};

// One paragraph of a structured letter: its text with control words and its format.
struct RtfParagraph {
    QString text;
    TRTFAktuell format;
};
using TRtfParagraphs = QList<RtfParagraph>;

// Entry n of a letter's picture list: "width;height" in twips (1/1440 inch) and the picture, or
// "0;0" and a null image when the letter has none there. "\pic" n refers to entry n.
struct RtfPicture {
    QString size;
    QImage picture;
};
using TPictureList = QList<RtfPicture>;

// A link of a letter: its visible text and its address.
struct TLinkPair {
    QString name;
    QString url;
};
using TLinkArray = QList<TLinkPair>;

// A number that cannot be read where the letter needs one ("\f", "\fs", "\cf", "\pic", a picture
// size), or a font number outside the font table. It reaches the caller; its message is German.
class RtfConversionError : public std::runtime_error {
public:
    explicit RtfConversionError(QString message)
        : std::runtime_error("rich-text conversion error"), message_(std::move(message))
    {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace zelto::report
