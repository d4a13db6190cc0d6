#include "hashlist/list_ident.h"

#include "hashlist/list_ident_settings.h"

namespace {

constexpr char FohIdent[] = "version 2.0 (Email: " VELTRANE_FOH_CONTACT ")";
constexpr char HshIdent[] = VELTRANE_HSH_TITLE " v1.0.7.3 (Email: " VELTRANE_HSH_CONTACT ")";

// The recognition test compares bytes at fixed offsets, so the widths are part of the format.
static_assert(sizeof FohIdent - 1 == 40, "the .foh contact address must be 19 characters");
static_assert(sizeof HshIdent - 1 == 48, "the .hsh title must be 8 bytes and its address 21 characters");

}  // namespace

std::string_view FohIdentLine() { return {FohIdent, sizeof FohIdent - 1}; }

std::string_view HshIdentLine() { return {HshIdent, sizeof HshIdent - 1}; }
