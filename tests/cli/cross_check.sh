#!/usr/bin/env bash
# veltrane-cli digest against openssl dgst, xxhsum and b3sum on files around the
# 512 KiB read chunk.
set -euo pipefail
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
for size in 0 1 55 64 524287 524288 524289 1000000; do
  head -c "$size" /dev/urandom > "$dir/f$size"
  for pair in MD5:md5 SHA-1:sha1 SHA-256:sha256 SHA-512:sha512 RipeMD160:ripemd160 Whirlpool:whirlpool; do
    ours=$("$cli" digest -a "${pair%%:*}" "$dir/f$size" | cut -d' ' -f1)
    peer=$(openssl dgst -provider legacy -provider default "-${pair##*:}" -r "$dir/f$size" | cut -d' ' -f1)
    if [ "${ours,,}" != "$peer" ]; then
      echo "MISMATCH ${pair%%:*} size $size: $ours vs $peer"; fail=1
    fi
  done
  for pair in XXH3-128:"xxhsum -H2" BLAKE3:b3sum; do
    ours=$("$cli" digest -a "${pair%%:*}" "$dir/f$size" | cut -d' ' -f1)
    peer=$(${pair##*:} "$dir/f$size" | cut -d' ' -f1)
    if [ "${ours,,}" != "$peer" ]; then
      echo "MISMATCH ${pair%%:*} size $size: $ours vs $peer"; fail=1
    fi
  done
done
[ $fail = 0 ] && echo "all digests agree with openssl, xxhsum and b3sum"
exit $fail
