/*
 * Uses the terminal form of escaping. A name needs escaping exactly when escaping changes it.
 * Message text is escaped; captions are not.
 */
#include "printable_name.h"

#include <ostream>

#include "filelist/escaped_name.h"

std::string PrintableName(std::string_view name) { return EscapedName(name, neTerminal); }

bool NeedsEscaping(std::string_view name) { return PrintableName(name) != name; }

void PrintMessageBox(std::ostream& err, const std::string& caption, const std::string& text) {
  err << caption << ": " << PrintableName(text) << "\n";
}
