// CRC-32 as zip, gzip, PNG and .sfv lists use it (CRC-32/ISO-HDLC: reflected
// polynomial 0xEDB88320, all ones in and out). A checksum against accidents,
// never a digest against tampering: it is here for the lists that hold it.
//
// ISA-L's folding code (PCLMULQDQ where the processor has it, a table where it
// does not) chooses its own form at run time; on a 1 GiB file in the page
// cache it took a tenth of zlib's user time.
#include <isa-l/crc.h>

#include <cstring>
#include <string_view>

#include "hash.h"
#include "modules.h"

namespace {

// State[0] holds the CRC of the bytes so far, before the final inversion that
// ISA-L applies on every call and undoes on the next.
void Init(TDigestContext& context) { std::memset(&context, 0, sizeof context); }

void Update(TDigestContext& context, const void* data, std::int32_t byteCount) {
  if (byteCount <= 0) return;
  context.State[0] =
      crc32_gzip_refl(context.State[0], static_cast<const unsigned char*>(data), static_cast<std::uint64_t>(byteCount));
}

// Written most significant byte first, as every list prints the CRC: as one number.
void Final(TDigestContext& context, TDigest& digest) {
  std::uint32_t crc = context.State[0];
  digest[0] = static_cast<std::uint8_t>(crc >> 24);
  digest[1] = static_cast<std::uint8_t>(crc >> 16);
  digest[2] = static_cast<std::uint8_t>(crc >> 8);
  digest[3] = static_cast<std::uint8_t>(crc);
  Init(context);
}

// No list holds the CRC of a message that ends inside a byte; the extra bits are not part of it.
void FinalWithBits(TDigestContext& context, TDigest& digest, std::uint8_t, std::int32_t) { Final(context, digest); }

constexpr TDigestDescriptor MakeCrc32Descriptor() {
  TDigestDescriptor d{};
  d.Signature = DigestSignature;
  d.RecordSize = sizeof(TDigestDescriptor);
  d.Version = DigestVersion;
  d.BlockLength = 1;
  d.DigestLength = 4;
  d.Init = &Init;
  d.Final = &Final;
  d.Update = &Update;
  d.Algo = daCRC32;
  constexpr std::string_view Name = "CRC32";
  d.AlgoName[0] = static_cast<char>(Name.size());
  for (std::size_t i = 0; i < Name.size(); ++i) d.AlgoName[i + 1] = Name[i];
  d.FinalWithBits = &FinalWithBits;
  return d;
}

constexpr TDigestDescriptor Descriptor = MakeCrc32Descriptor();

}  // namespace

void StartCRC32() { RegisterDigest(daCRC32, &Descriptor); }
