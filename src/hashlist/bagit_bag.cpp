/*
 * Reads a BagIt bag into a standard list, and writes the names and lines of its manifests.
 * TBagReader::Read picks one payload manifest, checks bagit.txt, then reads each manifest in the
 * bag's top folder: entries of the chosen manifest, and of tag manifests of its algorithm, join
 * the list, while other manifests' digests are kept. CheckPayload compares every payload manifest
 * with the files under data/ and with Payload-Oxum, and VerifyOtherTagManifests hashes the tag
 * files that the other tag manifests name. Faults of the bag become the list's problems, sorted by
 * line; a bag without a usable manifest throws TStandardListError.
 */
#include "hashlist/bagit_bag.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "filelist/node_path.h"
#include "filelist/read_buffer.h"
#include "hashlist/file_digests.h"
#include "hashlist/list_file.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_text.h"

namespace {

struct TBagAlgo {
  std::string_view Name;  // as manifest names carry it
  TListAlgo Code;
  TDigestAlgo Digest;
};

// The algorithms RFC 8493 names that this program has, strongest first.
constexpr std::array<TBagAlgo, 4> BagAlgos{{
    {"sha512", laSHA512, daSHA512},
    {"sha256", laSHA256, daSHA256},
    {"sha1", laSHA1, daSHA1},
    {"md5", laMD5, daMD5},
}};

constexpr std::string_view Declaration = "bagit.txt";
// The slash makes a name that starts with it lie below data/, so "database" does not match.
constexpr std::string_view PayloadFolder = "data/";

// stat follows links, so a link to a regular file passes here.
bool IsFile(const std::string& path) {
  struct stat attributes;
  return ::stat(path.c_str(), &attributes) == 0 && S_ISREG(attributes.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat attributes;
  return ::stat(path.c_str(), &attributes) == 0 && S_ISDIR(attributes.st_mode);
}

// The algorithm of "manifest-ALG.txt" or, with `prefix` "tagmanifest-", of a tag manifest.
TListAlgo AlgoOfManifestName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || !name.ends_with(".txt")) return laUnknown;
  // Example: "manifest-md5.txt" with prefix "manifest-" leaves "md5" once the prefix and ".txt"
  // are cut.
  std::string_view algo = name.substr(prefix.size(), name.size() - prefix.size() - 4);
  for (const TBagAlgo& a : BagAlgos) {
    if (algo == a.Name) return a.Code;
  }
  return laUnknown;
}

TDigestAlgo DigestOfBagAlgo(TListAlgo code) { return std::ranges::find(BagAlgos, code, &TBagAlgo::Code)->Digest; }

// Only the three encodings the RFC prescribes are undone; any other "%" stays as it is.
std::string DecodedName(std::string_view name) {
  std::string plain;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // "a%0ab" decodes to "a", a line break and "b"; a '%' among the last two characters stays.
    std::string code = i + 2 < name.size() && name[i] == '%' ? UpperText(name.substr(i + 1, 2)) : "";
    if (code == "0A" || code == "0D" || code == "25") {
      plain += code == "0A" ? '\n' : code == "0D" ? '\r' : '%';
      i += 2;
    } else {
      plain += name[i];
    }
  }
  return plain;
}

// Lines ending in LF, CR LF or CR alone, as the RFC allows all three.
template <class TTake>
void ForEachLine(std::string_view text, TTake take) {
  std::size_t number = 0;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    std::size_t skip = end == std::string_view::npos ? text.size() : end + 1;
    if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++skip;
    text.remove_prefix(skip);
    take(++number, line);
  }
}

// The value of the first "Label: value" line of a tag file; tag files are small.
std::optional<std::string> TagValue(std::string_view text, std::string_view label) {
  std::optional<std::string> value;
  ForEachLine(text, [&](std::size_t, std::string_view line) {
    // The label must be followed at once by ':', and only the first match counts.
    if (value || !line.starts_with(label) || !line.substr(label.size()).starts_with(':')) return;
    std::string_view rest = line.substr(label.size() + 1);
    // Blanks after the colon are dropped; an empty value still counts as declared.
    std::size_t start = rest.find_first_not_of(" \t");
    value = std::string(start == std::string_view::npos ? std::string_view{} : rest.substr(start));
  });
  return value;
}

struct TPayload {
  std::set<std::string> Files;  // "data/..." as a manifest names them
  std::int64_t Octets = 0;
};

TPayload PayloadOf(const std::string& bagFolder) {
  namespace fs = std::filesystem;
  TPayload payload;
  std::error_code error;
  fs::path data = fs::path(bagFolder) / "data";
  // Errors end the walk quietly, so a missing data folder gives an empty payload; folders and
  // links to them are passed over.
  for (fs::recursive_directory_iterator it(data, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) continue;
    payload.Files.insert(std::string(PayloadFolder) + it->path().lexically_relative(data).string());
    struct stat attributes;
    // lstat gives a link its own size; an entry it cannot look at counts as a file but adds no
    // bytes.
    if (::lstat(it->path().c_str(), &attributes) == 0) payload.Octets += attributes.st_size;
  }
  return payload;
}

// Read drives every step in order, each adding entries or problems to FList, and then moves FList
// out, so a reader serves one Read.
class TBagReader final {
 public:
  // Names are shown below the bag's full path, as below a list's folder.
  explicit TBagReader(const std::string& bagFolder) : FBag(ListFolderOf(JoinPath(bagFolder, "bagit.txt"))) {
    FList.Base = FBag;
  }
  TStandardList Read(std::string_view manifestName, TListAlgo given);

 private:
  // Number 0 marks a problem not tied to a line of the checked manifest; Read's stable sort puts
  // these first.
  void Problem(std::string text) { FList.Problems.push_back({0, TStandardLineProblem::Unchecked, std::move(text)}); }
  std::string ChosenManifest(std::string_view manifestName, TListAlgo given) const;
  // The names a manifest holds. The entries of the manifests of the list's
  // algorithm join the list; the others' digests are kept to be verified.
  std::set<std::string> ReadManifest(const std::string& name, TListAlgo code, bool payload, bool keep);
  void CheckDeclaration();
  void CheckPayload(const std::map<std::string, std::set<std::string>>& manifests, const std::string& chosen);
  // Tag files are small: the digests of tag manifests of other algorithms are
  // verified here, each file read once for all of them.
  void VerifyOtherTagManifests();

  std::string FBag;
  TStandardList FList;
  std::vector<TManifestDigest> FOtherTagDigests;
};

std::string TBagReader::ChosenManifest(std::string_view manifestName, TListAlgo given) const {
  // A given name is taken as it stands and Read checks it; otherwise the strongest manifest
  // present wins, limited to the given algorithm if one is given.
  if (!manifestName.empty()) return std::string(manifestName);
  for (const TBagAlgo& a : BagAlgos) {
    std::string name = "manifest-" + std::string(a.Name) + ".txt";
    if ((given == laUnknown || given == a.Code) && IsFile(JoinPath(FBag, name))) return name;
  }
  throw TStandardListError(given == laUnknown ? "the bag has no payload manifest of MD5, SHA-1, SHA-256 or SHA-512"
                                              : "the bag has no " + BagManifestName(given));
}

std::set<std::string> TBagReader::ReadManifest(const std::string& name, TListAlgo code, bool payload, bool keep) {
  TListText text = ReadListFile(JoinPath(FBag, name));
  std::set<std::string> names;
  ForEachLine(text.View(), [&](std::size_t number, std::string_view line) {
    if (line.empty()) return;
    // "ab12  data/x" gives digest "ab12" and name "data/x"; a line without a blank, or with only
    // blanks after the digest, has no name.
    std::size_t gap = line.find_first_of(" \t");
    std::size_t nameAt = gap == std::string_view::npos ? gap : line.find_first_not_of(" \t", gap);
    // Line numbers are the checked payload manifest's; other manifests' lines say whose they are.
    bool numbered = payload && keep;
    std::string where = numbered ? "" : name + " line " + std::to_string(number) + ": ";
    std::size_t lineNumber = numbered ? number : 0;
    std::string_view digest = line.substr(0, gap);
    // A bag is valid only whole, so a line that cannot be read fails it too.
    if (nameAt == std::string_view::npos || static_cast<int>(digest.size()) != DigestTextLength(code) ||
        !IsHexText(digest)) {
      FList.Problems.push_back({lineNumber, TStandardLineProblem::Unchecked, where + "improperly formatted manifest line"});
      return;
    }
    std::string why;
    // An empty result means the name is refused, and `why` then holds the reason.
    std::string listed = RelativeListedName(DecodedName(line.substr(nameAt)), why);
    if (listed.empty()) {
      FList.Problems.push_back({lineNumber, TStandardLineProblem::Unchecked, where + why});
      return;
    }
    // Payload manifests may name only files below data/, tag manifests only files outside it;
    // either breach is a problem and the line is dropped.
    if (payload != listed.starts_with(PayloadFolder)) {
      FList.Problems.push_back({lineNumber, TStandardLineProblem::Unchecked,
                                where + (payload ? "a payload manifest names a file outside data/"
                                                 : "a tag manifest names a file of the payload")});
      return;
    }
    names.insert(listed);
    // Kept lines become entries; otherwise a payload manifest's digests go to OtherManifests and a
    // tag manifest's to FOtherTagDigests.
    if (keep) {
      FList.Entries.push_back({number, std::move(listed), UpperText(digest)});
    } else {
      (payload ? FList.OtherManifests : FOtherTagDigests).push_back({name, code, std::move(listed), UpperText(digest)});
    }
  });
  return names;
}

void TBagReader::CheckDeclaration() {
  std::string path = JoinPath(FBag, std::string(Declaration));
  TListText text = ReadListFile(path);
  std::optional<std::string> version = TagValue(text.View(), "BagIt-Version");
  std::optional<std::string> encoding = TagValue(text.View(), "Tag-File-Character-Encoding");
  if (!version || !encoding) Problem("bagit.txt does not declare BagIt-Version and Tag-File-Character-Encoding");
}

void TBagReader::CheckPayload(const std::map<std::string, std::set<std::string>>& manifests,
                              const std::string& chosen) {
  TPayload payload = PayloadOf(FBag);
  for (const auto& [manifest, names] : manifests) {
    // Every manifest, checked or not, must name every payload file: a data/a.txt missing from two
    // manifests gives two problems.
    for (const std::string& file : payload.Files) {
      if (!names.contains(file)) Problem(file + " is in the payload but not in " + manifest);
    }
    // The checked manifest's files that are gone are the check's missing files.
    if (manifest == chosen) continue;
    for (const std::string& file : names) {
      if (!payload.Files.contains(file)) Problem(file + " is in " + manifest + " but not in the payload");
    }
  }
  std::string infoPath = JoinPath(FBag, "bag-info.txt");
  if (!IsFile(infoPath)) return;
  std::optional<std::string> oxum = TagValue(ReadListFile(infoPath).View(), "Payload-Oxum");
  if (!oxum) return;
  // 1200 bytes in 3 files must read "1200.3", compared as text, so "01200.3" fails.
  std::string actual = std::to_string(payload.Octets) + "." + std::to_string(payload.Files.size());
  if (*oxum != actual) {
    Problem("bag-info.txt's Payload-Oxum is " + *oxum + ", but the payload holds " + std::to_string(payload.Octets) +
            " bytes in " + std::to_string(payload.Files.size()) + " files");
  }
}

void TBagReader::VerifyOtherTagManifests() {
  std::map<std::string, std::vector<const TManifestDigest*>> byFile;
  // One read of each tag file computes every algorithm that names it.
  for (const TManifestDigest& digest : FOtherTagDigests) byFile[digest.Name].push_back(&digest);
  TReadBuffer buffer(ReadChunkSize);
  for (const auto& [file, digests] : byFile) {
    std::vector<TDigestAlgo> algos;
    for (const TManifestDigest* digest : digests) algos.push_back(DigestOfBagAlgo(digest->Algo));
    TFileDigests read = ReadFileDigests(JoinPath(FBag, file), algos, buffer, [] { return true; });
    // No texts means the file could not be read: one problem covers all its digests, naming the
    // first manifest.
    if (read.Texts.empty()) {
      Problem(file + ", which " + digests.front()->Manifest + " names, cannot be read: " + std::strerror(read.Error));
      continue;
    }
    for (std::size_t i = 0; i < digests.size(); ++i) {
      if (read.Texts[i] != digests[i]->Digest) {
        Problem(file + "'s digest is not the one " + digests[i]->Manifest + " holds");
      }
    }
  }
}

TStandardList TBagReader::Read(std::string_view manifestName, TListAlgo given) {
  std::string chosen = ChosenManifest(manifestName, given);
  bool chosenIsTag = chosen.starts_with("tag");
  // A tag manifest handed in stands for its bag: the payload manifest of its algorithm is read.
  if (chosenIsTag) chosen = chosen.substr(3);
  FList.Algo = AlgoOfManifestName(chosen, "manifest-");
  if (FList.Algo == laUnknown) throw TStandardListError("'" + chosen + "' is no payload manifest this program reads");
  CheckDeclaration();
  std::map<std::string, std::set<std::string>> payloadManifests;
  std::error_code error;
  // Only the bag's top folder is scanned; a folder that cannot be listed yields no manifests.
  for (const auto& entry : std::filesystem::directory_iterator(FBag, error)) {
    std::string name = entry.path().filename().string();
    if (TListAlgo code = AlgoOfManifestName(name, "manifest-"); code != laUnknown) {
      // Every payload manifest's names are kept for CheckPayload, but only the chosen one's lines
      // become entries.
      payloadManifests[name] = ReadManifest(name, code, true, name == chosen);
    } else if (TListAlgo tagCode = AlgoOfManifestName(name, "tagmanifest-"); tagCode != laUnknown) {
      ReadManifest(name, tagCode, false, tagCode == FList.Algo);
    }
  }
  CheckPayload(payloadManifests, chosen);
  VerifyOtherTagManifests();
  // Stable, so problems of one line keep the order they were found in.
  std::ranges::stable_sort(FList.Problems, {}, &TStandardLineProblem::Line);
  // The lookup inserts an empty set when the chosen manifest was not read; only a bag with nothing
  // to check or report is refused.
  if (FList.Entries.empty() && payloadManifests[chosen].empty() && FList.Problems.empty()) {
    throw TStandardListError(chosen + " names no file");
  }
  return std::move(FList);
}

}  // namespace

// bagit.txt alone does not make a bag: a payload manifest of one of BagAlgos' algorithms must
// stand beside it, and tag manifests do not count.
bool IsBagFolder(const std::string& path) {
  if (!IsFile(JoinPath(path, std::string(Declaration)))) return false;
  for (const TBagAlgo& a : BagAlgos) {
    if (IsFile(JoinPath(path, BagManifestName(a.Code)))) return true;
  }
  return false;
}

std::optional<std::string> BagOfManifest(const std::string& path) {
  std::string_view name = LastPathName(path);
  if (AlgoOfManifestName(name, "manifest-") == laUnknown && AlgoOfManifestName(name, "tagmanifest-") == laUnknown)
    return std::nullopt;
  std::string folder = ListFolderOf(path);
  if (!IsFile(path) || !IsFile(JoinPath(folder, std::string(Declaration)))) return std::nullopt;
  return folder;
}

TStandardList ReadBag(const std::string& bagFolder, std::string_view manifestName, TListAlgo given) {
  if (!IsFolder(bagFolder)) throw TStandardListError("the bag's folder is not there");
  return TBagReader(bagFolder).Read(manifestName, given);
}

// The inverse of DecodedName: "50%\n" becomes "50%25%0A", which decodes back to the same name.
std::string BagEncodedName(std::string_view name) {
  std::string encoded;
  for (char c : name) {
    if (c == '%') {
      encoded += "%25";
    } else if (c == '\n') {
      encoded += "%0A";
    } else if (c == '\r') {
      encoded += "%0D";
    } else {
      encoded += c;
    }
  }
  return encoded;
}

// Example: digest "AB12" and name "x y" give "ab12  data/x y", with the digest in lower case and
// two spaces before the name.
std::string BagManifestLine(std::string_view digest, std::string_view name) {
  return LowerText(digest) + "  " + std::string(PayloadFolder) + BagEncodedName(name);
}

std::string BagManifestName(TListAlgo code) {
  for (const TBagAlgo& a : BagAlgos) {
    if (a.Code == code) return "manifest-" + std::string(a.Name) + ".txt";
  }
  return {};
}
