#!/bin/bash
# veltrane-cli digest against openssl dgst and rhash on one file (256 MiB of
# random bytes by default, read from the page cache), at every tier of
# processor features digest_bench uses. Each command runs REPEAT times in
# turn with the others; the best processor time (user + system) of each is
# shown, which other work on a shared machine disturbs less than wall time.
# usage: digest_cli_tiers.sh VELTRANE_CLI [FILE] [REPEAT]
set -eu
cli=$1
file=${2:-}
repeat=${3:-3}
if [ -z "$file" ]; then
  file=$(mktemp /tmp/veltrane-cli-tiers.XXXXXX)
  trap 'rm -f "$file"' EXIT
  head -c $((256 << 20)) /dev/urandom >"$file"
fi
cat "$file" >/dev/null

# name | VELTRANE_CPU_MASK | OPENSSL_ia32cap (see digest_bench.cpp)
tiers=(
  "all features||"
  "no AVX-512|avx512|:~0xdc230000"
  "no SHA-NI, no AVX-512|shani,avx512|:~0xfc230000"
  "SSE4.1 only|shani,avx2,bmi2|~0x1000000000000000:~0xfc2b0128"
)
# ours | openssl dgst | rhash
digests=(
  "MD5|-md5|--md5"
  "SHA-1|-sha1|--sha1"
  "SHA-256|-sha256|--sha256"
  "SHA-512|-sha512|--sha512"
  "RipeMD160|-ripemd160|--ripemd160"
  "Whirlpool|-whirlpool|--whirlpool"
  "Keccak256|-sha3-256|--sha3-256"
)

seconds() {  # processor time of one run of "$@"
  local TIMEFORMAT='%U %S' t
  t=$({ time "$@" >/dev/null 2>&1; } 2>&1)
  echo "$t" | awk '{printf "%.3f\n", $1 + $2}'
}

for tier in "${tiers[@]}"; do
  IFS='|' read -r name mask cap <<<"$tier"
  echo
  echo "$name: VELTRANE_CPU_MASK=\"$mask\" OPENSSL_ia32cap=\"$cap\""
  printf '%-10s %9s %9s %9s %7s\n' digest ours openssl rhash ratio
  for d in "${digests[@]}"; do
    IFS='|' read -r algo ossl rh <<<"$d"
    best_ours=999 best_ossl=999 best_rh=999
    for _ in $(seq "$repeat"); do
      t=$(VELTRANE_CPU_MASK=$mask seconds "$cli" digest -a "$algo" "$file")
      best_ours=$(echo "$t $best_ours" | awk '{print ($1 < $2) ? $1 : $2}')
      if [ -n "$cap" ]; then
        t=$(OPENSSL_ia32cap=$cap seconds openssl dgst -provider default -provider legacy "$ossl" "$file")
      else
        t=$(seconds openssl dgst -provider default -provider legacy "$ossl" "$file")
      fi
      best_ossl=$(echo "$t $best_ossl" | awk '{print ($1 < $2) ? $1 : $2}')
      if [ -n "$cap" ]; then
        t=$(OPENSSL_ia32cap=$cap seconds rhash "$rh" "$file")
      else
        t=$(seconds rhash "$rh" "$file")
      fi
      best_rh=$(echo "$t $best_rh" | awk '{print ($1 < $2) ? $1 : $2}')
    done
    # ratio: the faster peer's time over ours; 1.00 or more means ours is no slower.
    echo "$algo $best_ours $best_ossl $best_rh" |
      awk '{peer = ($3 < $4) ? $3 : $4; printf "%-10s %8.3fs %8.3fs %8.3fs %7.2f\n", $1, $2, $3, $4, peer / $2}'
  done
done
