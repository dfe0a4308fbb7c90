// The paragraph format of rich-text letters: the limits of the indents.
#include "report/rtf_format.h"

namespace zelto::report {

namespace {

constexpr double maxIndent = 12.0;

} // namespace

// charfont_, charsize_, charcolor_, charstyle_ and charsubsuper_ have no parameter here and start
// at zero, so a caller sets them afterwards.
TRTFAktuell::TRTFAktuell(int Pnummer, int Pzeile, quint8 Palignment, double Pfirstindent,
                         double Pleftindent, double Plinespacing, quint8 Plinespacingrule,
                         quint8 Pnumbering, quint8 Pnumberingnumber, double Prightindent,
                         double Pspaceafter, double Pspacebefore, quint16 Pmaxfontsize,
                         quint8 Pminfontsize, quint8 Cnumbfont, quint8 Cnumbsize, quint8 Cnumbcolor)
    : paranummer_(Pnummer), parazeile_(Pzeile), paraalignment_(Palignment),
      parafirstindent_(Pfirstindent), paralinespacing_(Plinespacing),
      paralinespacingrule_(Plinespacingrule), paranumbering_(Pnumbering),
      paranumberingnumber_(Pnumberingnumber), paraspaceafter_(Pspaceafter),
      paraspacebefore_(Pspacebefore), paramaxfontsize_(Pmaxfontsize),
      paraminfontsize_(Pminfontsize), numbcharfont_(Cnumbfont), numbcharsize_(Cnumbsize),
      numbcharcolor_(Cnumbcolor)
{
    // Left before right, since the right limit is computed from the stored left indent. With 8 and
    // 6 the right becomes 4; in the other order it would stay 6.
    setParaleftindent(Pleftindent);
    setPararightindent(Prightindent);
}

void TRTFAktuell::setParaleftindent(double v)
{
    paraleftindent_ = qMin(v, maxIndent);
}

void TRTFAktuell::setPararightindent(double v)
{
    // The limit is what the left indent leaves over: a left indent of 12 gives a right one of 0.
    pararightindent_ = qMin(v, maxIndent - paraleftindent_);
}

} // namespace zelto::report
