/*
 * Reads the local calendar date with localtime_r, turning tm's years since 1900 and zero-based
 * month into a full year and a month from 1.
 */
#include "hashlist/list_date.h"

#include <ctime>

TListDate TLocalDate::Today() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
