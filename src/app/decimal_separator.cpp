/*
 * Gives the user's numeric-locale decimal separator, falling back to a point.
 */
#include "app/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

std::string UserDecimalSeparator() {
  locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return ".";
  std::string separator = ::nl_langinfo_l(RADIXCHAR, user);
  ::freelocale(user);
  return separator.empty() ? "." : separator;
}
