// The close codes with which a client session ends: the main window sets them, the opening loop
// acts on them (copy back, reopen, restore). The data module adds n × 256 when it could not
// write n of its memory tables back.
#pragma once

namespace zelto::shell {

inline constexpr int codeNormal = 0;
// Closed and opened again at once.
inline constexpr int codeNeustart = 1;
// Only looked at: the changes are discarded, nothing is copied back.
inline constexpr int codeAnsehen = 2;
inline constexpr int codeWiederhergestellt = 4;
// The German VAT settings are reset, then the client opens again.
inline constexpr int codeUStZuruecksetzen = 5;
inline constexpr int codeKonsolidierung = 10;

} // namespace zelto::shell
