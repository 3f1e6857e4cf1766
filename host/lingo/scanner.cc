#include "host/lingo/scanner.h"

#include <cctype>
#include <string>

#include "host/loader/lingo_method_table.h"

namespace host::lingo {
namespace {

// "¬" in UTF-8, the continuation mark Director's script editor writes; scripts saved in the
// Windows code page hold it as the single byte 0xAC.
constexpr std::string_view kContinuationMark = "\xC2\xAC";
constexpr char kCodePageContinuationMark = '\xAC';
// Editors that save UTF-8 may start the file with a byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordPart(char c) { return IsWordStart(c) || std::isdigit(static_cast<unsigned char>(c)); }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

class Scanner {
 public:
  explicit Scanner(std::string_view source) : source_(source) {
    if (source_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
  }

  std::vector<Token> Run() {
    while (true) {
      SkipBlanks();
      if (AtEnd()) break;
      const char c = source_[pos_];
      if (c == '\n' || c == '\r') {
        TakeLineBreak();
        continue;
      }
      if (!ScanOne(c)) return std::move(tokens_);
    }
    if (!tokens_.empty() && tokens_.back().type != TokenType::kLineEnd) Add(TokenType::kLineEnd);
    Add(TokenType::kEnd);
    return std::move(tokens_);
  }

 private:
  bool AtEnd() const { return pos_ >= source_.size(); }
  char Peek(std::size_t ahead = 0) const {
    return pos_ + ahead < source_.size() ? source_[pos_ + ahead] : '\0';
  }

  void Add(TokenType type, std::string text = {}) {
    tokens_.push_back(Token{type, std::move(text), line_});
  }

  // Blanks, comments and continued lines: nothing a statement sees.
  void SkipBlanks() {
    while (!AtEnd()) {
      const char c = source_[pos_];
      if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (c == '-' && Peek(1) == '-') {
        while (!AtEnd() && source_[pos_] != '\n' && source_[pos_] != '\r') ++pos_;
      } else if (ContinuesLine()) {
        continue;
      } else {
        return;
      }
    }
  }

  // The length of the continuation mark at `at`, or 0.
  std::size_t ContinuationMarkAt(std::size_t at) const {
    if (source_[at] == '\\') return 1;
    // A lone 0xAC, not the second byte of a UTF-8 character such as "ì".
    if (source_[at] == kCodePageContinuationMark &&
        (at == 0 || static_cast<unsigned char>(source_[at - 1]) < 0x80)) {
      return 1;
    }
    if (source_.substr(at, kContinuationMark.size()) == kContinuationMark) {
      return kContinuationMark.size();
    }
    return 0;
  }

  // A continuation mark followed only by blanks up to the line break joins the next line to
  // this one.
  bool ContinuesLine() {
    const std::size_t mark = ContinuationMarkAt(pos_);
    if (mark == 0) return false;
    std::size_t p = pos_ + mark;
    while (p < source_.size() && (source_[p] == ' ' || source_[p] == '\t')) ++p;
    if (p < source_.size() && source_[p] != '\n' && source_[p] != '\r') return false;
    pos_ = p;
    if (!AtEnd()) SkipLineBreak();
    return true;
  }

  void SkipLineBreak() {
    if (source_[pos_] == '\r' && Peek(1) == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  void TakeLineBreak() {
    if (!tokens_.empty() && tokens_.back().type != TokenType::kLineEnd) Add(TokenType::kLineEnd);
    SkipLineBreak();
  }

  bool ScanOne(char c) {
    if (IsWordStart(c)) {
      const std::size_t start = pos_;
      while (!AtEnd() && IsWordPart(source_[pos_])) ++pos_;
      Add(TokenType::kWord, std::string(source_.substr(start, pos_ - start)));
      return true;
    }
    if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) {
      ScanNumber();
      return true;
    }
    switch (c) {
      case '"':
        return ScanString();
      case '#':
        return ScanSymbol();
      case '+':
        return Single(TokenType::kPlus);
      case '-':
        return Single(TokenType::kMinus);
      case '*':
        return Single(TokenType::kStar);
      case '/':
        return Single(TokenType::kSlash);
      case '(':
        return Single(TokenType::kLeftParen);
      case ')':
        return Single(TokenType::kRightParen);
      case '[':
        return Single(TokenType::kLeftBracket);
      case ']':
        return Single(TokenType::kRightBracket);
      case ',':
        return Single(TokenType::kComma);
      case ':':
        return Single(TokenType::kColon);
      case '.':
        if (Peek(1) == '.') return Double(TokenType::kDotDot);
        return Single(TokenType::kDot);
      case '=':
        return Single(TokenType::kEqual);
      case '&':
        if (Peek(1) == '&') return Double(TokenType::kDoubleAmpersand);
        return Single(TokenType::kAmpersand);
      case '<':
        if (Peek(1) == '>') return Double(TokenType::kNotEqual);
        if (Peek(1) == '=') return Double(TokenType::kLessEqual);
        return Single(TokenType::kLess);
      case '>':
        if (Peek(1) == '=') return Double(TokenType::kGreaterEqual);
        return Single(TokenType::kGreater);
      default:
        break;
    }
    const unsigned code = static_cast<unsigned char>(c);
    std::string shown = std::isprint(static_cast<int>(code)) ? std::string("'") + c + "'"
                                                             : "byte " + std::to_string(code);
    Add(TokenType::kError, "unexpected character " + shown);
    return false;
  }

  bool Single(TokenType type) {
    ++pos_;
    Add(type);
    return true;
  }
  bool Double(TokenType type) {
    pos_ += 2;
    Add(type);
    return true;
  }

  void ScanNumber() {
    const std::size_t start = pos_;
    bool is_float = false;
    while (IsDigit(Peek())) ++pos_;
    if (Peek() == '.' && IsDigit(Peek(1))) {
      is_float = true;
      ++pos_;
      while (IsDigit(Peek())) ++pos_;
    }
    if ((Peek() == 'e' || Peek() == 'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
      is_float = true;
      pos_ += 2;
      while (IsDigit(Peek())) ++pos_;
    }
    Add(is_float ? TokenType::kFloat : TokenType::kInteger,
        std::string(source_.substr(start, pos_ - start)));
  }

  // Lingo strings have no escapes: a quote inside a string is written with QUOTE. A
  // continuation mark at the end of a line inside a string joins the next line to the string,
  // without the mark and the line break.
  bool ScanString() {
    const int first_line = line_;
    std::string text;
    ++pos_;
    while (!AtEnd() && source_[pos_] != '"') {
      const char c = source_[pos_];
      if (c == '\n' || c == '\r') break;
      if (const std::size_t mark = ContinuationMarkAt(pos_);
          mark != 0 && pos_ + mark < source_.size() &&
          (source_[pos_ + mark] == '\n' || source_[pos_ + mark] == '\r')) {
        pos_ += mark;
        SkipLineBreak();
        continue;
      }
      text += c;
      ++pos_;
    }
    if (AtEnd() || source_[pos_] != '"') {
      Add(TokenType::kError, "string not closed before the end of the line");
      return false;
    }
    ++pos_;
    tokens_.push_back(Token{TokenType::kString, std::move(text), first_line});
    return true;
  }

  bool ScanSymbol() {
    ++pos_;
    if (!IsWordStart(Peek())) {
      Add(TokenType::kError, "'#' must be followed by a symbol's name");
      return false;
    }
    const std::size_t start = pos_;
    while (!AtEnd() && IsWordPart(source_[pos_])) ++pos_;
    Add(TokenType::kSymbol, std::string(source_.substr(start, pos_ - start)));
    return true;
  }

  std::string_view source_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> ScanScript(std::string_view source) { return Scanner(source).Run(); }

// Words of a script compare as the names of an Xtra's methods do.
bool SameWord(std::string_view a, std::string_view b) { return SameLingoName(a, b); }

std::string FoldWord(std::string_view word) {
  std::string folded(word);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace host::lingo
