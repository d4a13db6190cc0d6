#!/bin/sh
# VELTRANE_CPU_MASK as veltrane-cli reads it at start-up: hiding every feature
# leaves only portable forms, and an unknown word is reported, not ignored.
cli="$1"
fail() { echo "FAIL: $*"; exit 1; }

out=$(VELTRANE_CPU_MASK=ssse3,bmi2 "$cli" --version 2>&1) || fail "--version under a full mask exited $?"
echo "$out" | tail -n +2 | grep -v ': portable$' && fail "a form other than portable with every feature hidden"
[ "$(echo "$out" | wc -l)" -eq 10 ] || fail "expected the version and nine digests, got: $out"

err=$(VELTRANE_CPU_MASK=shani,sha-ni "$cli" --version 2>&1 >/dev/null)
echo "$err" | grep -q 'VELTRANE_CPU_MASK: unknown feature "sha-ni"' || fail "unknown word not reported: $err"

# The digest itself does not change with the mask.
printf abc >"${TMPDIR:-/tmp}/cpu_mask_$$"
for algo in SHA-1 SHA-256 SHA-512 Keccak256 Whirlpool; do
  all=$("$cli" digest -a "$algo" "${TMPDIR:-/tmp}/cpu_mask_$$" | cut -d' ' -f1)
  none=$(VELTRANE_CPU_MASK=ssse3,bmi2 "$cli" digest -a "$algo" "${TMPDIR:-/tmp}/cpu_mask_$$" | cut -d' ' -f1)
  [ "$all" = "$none" ] || { rm -f "${TMPDIR:-/tmp}/cpu_mask_$$"; fail "$algo differs under the mask"; }
done
rm -f "${TMPDIR:-/tmp}/cpu_mask_$$"
echo ok
