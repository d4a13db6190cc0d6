/*
 * Builds the rich-text hint for one row of the list. ResultHint picks a text by the node's check
 * code and hands the Bad, Missing and Unreadable cases to helpers, which read the node's reason
 * and, where the tree keeps them, the result details; those details may be null, and each helper
 * then falls back to a shorter sentence. Every name and digest passes through Escaped before it
 * joins the markup. When two digests disagree, FirstDifference finds one position, and
 * MarkedDigest underlines that same position in both lines so the two can be compared by eye.
 */
#include "gui/result_hint.h"

#include <QLocale>
#include <cctype>
#include <cstring>
#include <string>

#include "app/bad_change.h"
#include "app/entry_path.h"
#include "filelist/escaped_name.h"
#include "filelist/tree.h"

namespace {

// As a terminal would get it: bytes that are no UTF-8 and controls that reorder
// the line cannot make a name read as another.
QString Escaped(const std::string& bytes) {
  // The HTML escaping comes last, so '<' or '&' in the name, or in what EscapedName makes of it,
  // shows as text rather than as markup.
  return QString::fromStdString(EscapedName(bytes, neTerminal)).toHtmlEscaped();
}

QString Line(const QString& label, const QString& value) { return label + QStringLiteral(" ") + value; }

// The first position where the two digest texts differ, letters compared
// without regard to case; the shorter text's length when one begins the other.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
  // Example: "ab12" and "AB13" give 2; "ab" and "abc" give 2; equal texts give their length. The
  // cast to unsigned char keeps toupper defined for bytes above 127.
  std::size_t at = 0;
  while (at < a.size() && at < b.size() &&
         std::toupper(static_cast<unsigned char>(a[at])) == std::toupper(static_cast<unsigned char>(b[at]))) {
    ++at;
  }
  return at;
}

// A digest in a fixed face, the character at `mark` underlined in red.
QString MarkedDigest(const std::string& digest, std::size_t mark) {
  QString text = QStringLiteral("<tt>") + Escaped(digest.substr(0, mark));
  // A mark at or past the end (this digest is the shorter one, or the two are equal) underlines
  // nothing. Example: mark 3 in "abcdef" gives "abc", a red "d", then "ef".
  if (mark < digest.size()) {
    text += QStringLiteral("<u><b><font color=\"#C00000\">") + Escaped(digest.substr(mark, 1)) +
            QStringLiteral("</font></b></u>") + Escaped(digest.substr(mark + 1));
  }
  return text + QStringLiteral("</tt>");
}

QString Bytes(std::int64_t size) {
  // The count is grouped as the user's locale groups numbers; only exactly 1 takes the singular.
  return QLocale().toString(static_cast<qlonglong>(size)) +
         (size == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
}

QString SystemWords(const TResultDetails* details) {
  // Without details or with error 0 the text is empty, so the caller's sentence ends straight
  // after its own words.
  if (!details || details->Error == 0) return {};
  return QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(details->Error)).toHtmlEscaped();
}

// The outermost ancestor marked missing: when a folder is gone, that is what is missing.
const TTreeNode* MissingAncestor(const TFileTree& tree, const TTreeNode* node) {
  // The node itself is not tested. Each hit overwrites the last, so the one nearest the root wins:
  // for a/b/c.txt with a and b both missing, a is returned.
  const TTreeNode* missing = nullptr;
  for (const TTreeNode* up = node; !tree.IsRoot(up);) {
    up = up->Parent();
    if (up->Data.CheckCode == ncMiss) missing = up;
  }
  return missing;
}

QString Missing(const TFileTree& tree, const TTreeNode* node) {
  const bool isFile = node->Data.IsFile == 1;
  // These two reasons are tested before any ancestor, so they are reported even when the node lies
  // under a missing folder.
  if (node->Data.Reason == rrOtherKind) {
    return isFile ? QStringLiteral("Missing: a fold stands where the file was.")
                  : QStringLiteral("Missing: a file stands where the fold was.");
  }
  if (node->Data.Reason == rrNotInOtherList) {
    return isFile ? QStringLiteral("Missing: the list compared with does not hold the file.")
                  : QStringLiteral("Missing: the list compared with does not hold the fold.");
  }
  // Ancestors are searched only in the tree layout; otherwise, or when no ancestor is missing, the
  // plain sentence below is used.
  if (node->Data.Layout == nlTree) {
    if (const TTreeNode* gone = MissingAncestor(tree, node)) {
      return QStringLiteral("Missing: the fold that held it is not there:<br>") + Escaped(TEntryPaths(tree).Of(gone));
    }
  }
  return isFile ? QStringLiteral("Missing: no file is there any more.")
                : QStringLiteral("Missing: no fold is there any more.");
}

QString Unreadable(const TTreeNode* node, const TResultDetails* details) {
  // Only a failed read or open adds the system's error words; any reason not listed here gets the
  // general sentence.
  switch (node->Data.Reason) {
    case rrNotRegular:
      return QStringLiteral("Unreadable: not a regular file (a pipe, socket or device), so it is never read.");
    case rrChanged:
      return QStringLiteral("Unreadable: the file changed while it was read, so no digest fits it.");
    case rrWrongLength:
      return QStringLiteral("Unreadable: its size is not the length that reading it gives.");
    case rrReadFailed:
      return QStringLiteral("Unreadable: reading the file failed") + SystemWords(details) + QStringLiteral(".");
    case rrCannotOpen:
      return (node->Data.IsFile == 1 ? QStringLiteral("Unreadable: the file cannot be opened")
                                     : QStringLiteral("Unreadable: the fold cannot be listed")) +
             SystemWords(details) + QStringLiteral(".");
    default:
      return QStringLiteral("Unreadable: it cannot be opened or read.");
  }
}

// "<br>Modified since the list was made." and the like, when the kind is known.
QString BadChange(const TResultDetails* details) {
  // A null details pointer and a kind with empty text both give nothing. Otherwise the first
  // letter is raised to upper case and a full stop is added.
  std::string_view kind = details ? ChangeKindText(details->Change) : "";
  if (kind.empty()) return {};
  QString words = QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size()));
  return QStringLiteral("<br>") + words.left(1).toUpper() + words.mid(1) + QStringLiteral(".");
}

QString BadDifference(const TTreeNode* node, const TResultDetails* details) {
  const TFileNode& record = node->Data;
  // Each detailed text needs the details; without them every reason falls through to the general
  // sentence at the end.
  if (record.Reason == rrSizeDiffers && details) {
    return QStringLiteral("Bad: the size differs, so the file was not read.<br>") +
           Line(QStringLiteral("List:"), Bytes(record.Size)) + QStringLiteral("<br>") +
           Line(QStringLiteral("Disk:"), Bytes(details->DiskSize));
  }
  if (record.Reason == rrDigestDiffers && details) {
    // One mark serves both lines, so the highlighted character sits at the same place in each.
    std::size_t mark = FirstDifference(record.Digest, details->Computed);
    return QStringLiteral("Bad: the digest differs.<br>") +
           Line(QStringLiteral("List:"), MarkedDigest(record.Digest, mark)) + QStringLiteral("<br>") +
           Line(QStringLiteral("Disk:"), MarkedDigest(details->Computed, mark));
  }
  // Here Computed is shown under the compared list's label, not as the disk's digest.
  if (record.Reason == rrOtherListDigest && details) {
    std::size_t mark = FirstDifference(record.Digest, details->Computed);
    return QStringLiteral("Bad: the list compared with holds another digest.<br>") +
           Line(QStringLiteral("List:"), MarkedDigest(record.Digest, mark)) + QStringLiteral("<br>") +
           Line(QStringLiteral("Compared list:"), MarkedDigest(details->Computed, mark));
  }
  if (record.Reason == rrManifestDigest && details) {
    // The record's digest equals the disk's for this reason, so the manifest's digest is measured
    // against Computed instead.
    std::size_t mark = FirstDifference(details->ManifestDigest, details->Computed);
    return QStringLiteral("Bad: its digest equals the list's, but ") + Escaped(details->Manifest) +
           QStringLiteral(" holds another one.<br>") +
           Line(Escaped(details->Manifest) + QStringLiteral(":"), MarkedDigest(details->ManifestDigest, mark)) +
           QStringLiteral("<br>") + Line(QStringLiteral("Disk:"), MarkedDigest(details->Computed, mark));
  }
  return QStringLiteral("Bad: the file differs from the list.");
}

QString Bad(const TTreeNode* node, const TResultDetails* details) {
  // The change kind, if known, follows whatever text the difference gave.
  return BadDifference(node, details) + BadChange(details);
}

QString Digest(const std::string& digest) { return QStringLiteral("<tt>") + Escaped(digest) + QStringLiteral("</tt>"); }

}  // namespace

// The node must not be null; details may be null, and every helper accepts that.
QString ResultHint(const TFileTree& tree, const TTreeNode* node) {
  const TFileNode& record = node->Data;
  const TResultDetails* details = tree.ResultDetailsOf(node);
  QString result;
  // Check codes not listed here leave the result empty, so only the path is shown.
  switch (record.CheckCode) {
    case ncHashed:
      result = Line(QStringLiteral("Digest:"), Digest(record.Digest));
      break;
    case ncGood:
      result = QStringLiteral("Good: the digest equals the list's.<br>") +
               Line(QStringLiteral("Digest:"), Digest(record.Digest));
      break;
    case ncBad:
      result = Bad(node, details);
      break;
    case ncMiss:
      result = Missing(tree, node);
      break;
    case ncUnreadable:
      result = Unreadable(node, details);
      break;
    case ncNew:
      result = QStringLiteral("New: the list does not hold it.");
      break;
    default:
      break;
  }
  // The row shows a name only, cut short where the column is narrow; the hint
  // says where it is, also before there is a result to explain.
  QString path = Escaped(TEntryPaths(tree).Of(node));
  // nobr keeps each line of the hint from wrapping.
  if (result.isEmpty()) return QStringLiteral("<nobr>") + path + QStringLiteral("</nobr>");
  return QStringLiteral("<nobr>") + path + QStringLiteral("<br>") + result + QStringLiteral("</nobr>");
}
