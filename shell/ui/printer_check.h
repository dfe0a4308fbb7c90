// The start-up check for an installed printer: the program prints every list, form and letter,
// so without a printer it tells the user how to set one up and ends once start-up has run.
#pragma once

namespace zelto::shell {

// False, after the message, when the printer seam lists no printer.
bool druckerpruefen();

} // namespace zelto::shell
