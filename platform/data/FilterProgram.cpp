#include "FilterProgram.h"
#include "DataSet.h"
#include "TextOps.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

enum class Type { Null, Bool, Num, Str, Date };

// A value met while evaluating. Text is UTF-8; dates are Julian days with
// the time of day as a fraction, so dates and date-times compare as numbers.
struct Val
{
    Type type = Type::Null;
    double num = 0;
    bool b = false;
    std::string_view ext;   // text held elsewhere (a column)
    std::string owned;      // text computed here
    bool isOwned = false;
    std::string_view str() const { return isOwned ? std::string_view(owned) : ext; }
};

Val textVal(std::string s)
{
    Val v;
    v.type = Type::Str;
    v.owned = std::move(s);
    v.isOwned = true;
    return v;
}

Type typeOfField(TFieldType t)
{
    if (IsTextType(t))
        return Type::Str;
    if (t == ftBoolean)
        return Type::Bool;
    if (t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp)
        return Type::Date;
    if (IsNumericType(t))
        return Type::Num;
    return Type::Str;
}

double dateNumber(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return double(v.toDate().toJulianDay());
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().msecsSinceStartOfDay() / 86400000.0;
    const QDateTime dt = v.toDateTime();
    return double(dt.date().toJulianDay()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// A LIKE pattern. Without '_' it is a list of literal runs between '%'
// signs, each found by a byte search (a Boyer-Moore-Horspool searcher,
// built once, for long runs); with '_' it is matched by code points.
class LikePattern
{
public:
    explicit LikePattern(std::string pattern) : m_pattern(std::move(pattern))
    {
        m_simple = m_pattern.find('_') == std::string::npos;
        if (!m_simple) {
            m_codePoints = QString::fromUtf8(m_pattern.data(), qsizetype(m_pattern.size())).toUcs4();
            return;
        }
        m_anyStart = !m_pattern.empty() && m_pattern.front() == '%';
        m_anyEnd = !m_pattern.empty() && m_pattern.back() == '%';
        size_t from = 0;
        while (from <= m_pattern.size()) {
            const size_t pct = m_pattern.find('%', from);
            const size_t end = pct == std::string::npos ? m_pattern.size() : pct;
            if (end > from)
                m_runs.emplace_back(m_pattern.substr(from, end - from));
            if (pct == std::string::npos)
                break;
            from = pct + 1;
        }
        m_hasPercent = m_pattern.find('%') != std::string::npos;
        m_searchers.resize(m_runs.size());
        for (size_t i = 0; i < m_runs.size(); ++i)
            if (m_runs[i].size() >= kLongRun)
                m_searchers[i].emplace(m_runs[i].cbegin(), m_runs[i].cend());
    }
    LikePattern(const LikePattern &) = delete;
    LikePattern &operator=(const LikePattern &) = delete;

    bool matches(std::string_view text) const
    {
        return m_simple ? matchRuns(text) : matchCodePoints(text);
    }

    // The pattern as written; for reasoning about what it can match.
    const std::string &text() const { return m_pattern; }

private:
    bool matchRuns(std::string_view t) const
    {
        if (!m_hasPercent)
            return t == m_pattern;
        size_t pos = 0;
        size_t first = 0;
        size_t last = m_runs.size();
        if (!m_anyStart) {
            const std::string &r = m_runs.front();
            if (t.size() < r.size() || std::memcmp(t.data(), r.data(), r.size()) != 0)
                return false;
            pos = r.size();
            first = 1;
        }
        if (!m_anyEnd && last > first) {
            const std::string &r = m_runs.back();
            if (t.size() < pos + r.size() || std::memcmp(t.data() + t.size() - r.size(), r.data(), r.size()) != 0)
                return false;
            t = t.substr(0, t.size() - r.size());
            --last;
        }
        for (size_t i = first; i < last; ++i) {
            if (pos > t.size())
                return false;
            const size_t hit = find(t, pos, i);
            if (hit == std::string_view::npos)
                return false;
            pos = hit + m_runs[i].size();
        }
        return true;
    }

    bool matchCodePoints(std::string_view text) const
    {
        const QList<uint> t = QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4();
        const QList<uint> &p = m_codePoints;
        // Greedy wildcard matching with one back-track point for the last '%'.
        qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
        while (ti < t.size()) {
            if (pi < p.size() && (p[pi] == '_' || (p[pi] != '%' && p[pi] == t[ti]))) {
                ++ti;
                ++pi;
            } else if (pi < p.size() && p[pi] == '%') {
                starP = pi++;
                starT = ti;
            } else if (starP >= 0) {
                pi = starP + 1;
                ti = ++starT;
            } else {
                return false;
            }
        }
        while (pi < p.size() && p[pi] == '%')
            ++pi;
        return pi == p.size();
    }

    std::string m_pattern;
    bool m_simple = true;
    bool m_hasPercent = false;
    bool m_anyStart = false;
    bool m_anyEnd = false;
    std::vector<std::string> m_runs;
    // Each searcher points into its run's bytes, which never move again.
    using Searcher = std::boyer_moore_horspool_searcher<std::string::const_iterator>;
    std::vector<std::optional<Searcher>> m_searchers;
    // Shorter runs skip too little to pay for the searcher's table: a scan
    // for their first byte (memchr underneath) is faster.
    static constexpr size_t kLongRun = 8;

    // Runs shorter than kLongRun: candidates are the places where the run's
    // first two bytes stand side by side, found eight places at a time by
    // word arithmetic (portable, and as fast as the C library's memmem on
    // these short cells), then the rest of the run is compared.
    static size_t findShort(std::string_view t, size_t pos, const std::string &run)
    {
        const size_t m = run.size();
        const size_t n = t.size();
        if (m > n || pos > n - m)
            return std::string_view::npos;
        const char *p = t.data();
        if (m == 1) {
            const void *hit = std::memchr(p + pos, run[0], n - pos);
            return hit ? size_t(static_cast<const char *>(hit) - p) : std::string_view::npos;
        }
        const auto matchesAt = [&](size_t i) {
            return p[i] == run[0] && p[i + 1] == run[1] && std::memcmp(p + i + 2, run.data() + 2, m - 2) == 0;
        };
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
        // The high bit of every byte of x that is zero, and of no other.
        const auto zeroBytes = [](uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); };
        const uint64_t first = kOnes * static_cast<unsigned char>(run[0]);
        const uint64_t second = kOnes * static_cast<unsigned char>(run[1]);
        const size_t last = n - m; // the last place a match can start
        size_t i = pos;
        for (; i + 9 <= n && i <= last; i += 8) {
            uint64_t a, b;
            std::memcpy(&a, p + i, 8);
            std::memcpy(&b, p + i + 1, 8);
            uint64_t candidates = zeroBytes(a ^ first) & zeroBytes(b ^ second);
            while (candidates) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
                const size_t k = size_t(qCountTrailingZeroBits(candidates)) / 8;
                candidates &= candidates - 1;
#else
                const size_t k = size_t(qCountLeadingZeroBits(candidates)) / 8;
                candidates &= ~(uint64_t(0x80) << (8 * (7 - k)));
#endif
                if (i + k > last)
                    return std::string_view::npos;
                if (std::memcmp(p + i + k + 2, run.data() + 2, m - 2) == 0)
                    return i + k;
            }
        }
        for (; i <= last; ++i)
            if (matchesAt(i))
                return i;
        return std::string_view::npos;
    }

    // Where run i first occurs in t at or after pos, or npos.
    size_t find(std::string_view t, size_t pos, size_t i) const
    {
        if (!m_searchers[i])
            return findShort(t, pos, m_runs[i]);
        const auto begin = t.begin() + std::string_view::difference_type(pos);
        const auto hit = std::search(begin, t.end(), *m_searchers[i]);
        return hit == t.end() ? std::string_view::npos : size_t(hit - t.begin());
    }
    QList<uint> m_codePoints;
};

enum class Tok { End, Name, String, Number, LParen, RParen, Op, Comma };

// The comparison operators; "!=" is read as NotEqual.
enum class CompareOp { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

CompareOp compareOpOf(const QString &text)
{
    if (text == u"=")
        return CompareOp::Equal;
    if (text == u"<>" || text == u"!=")
        return CompareOp::NotEqual;
    if (text == u"<")
        return CompareOp::Less;
    if (text == u">")
        return CompareOp::Greater;
    if (text == u"<=")
        return CompareOp::LessOrEqual;
    return CompareOp::GreaterOrEqual; // ">=", the only operator left
}

// A number as a FLOAT column holds it. Beyond float's range the constant
// becomes an infinity of its sign, which compares with every stored value
// as the number itself would (a plain conversion would be undefined).
float toColumnPrecision(double d)
{
    float f = 0;
    if (TextOps::toSingle(d, &f))
        return f;
    return d > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

struct Token
{
    Tok kind = Tok::End;
    QString text;
    int pos = 0;
};

} // namespace

struct FilterProgram::Node
{
    enum Kind { Const, Field, Upper, Lower, Compare, Like, IsNull, And, Or, Not, LikeField, CompareFloat };
    Kind kind = Const;
    Type type = Type::Null;
    Val value;             // Const
    int field = -1;        // Field, LikeField, CompareFloat
    bool upperField = false; // LikeField: match against the upper-cased column
    CompareOp op = CompareOp::Equal; // Compare, CompareFloat
    bool negate = false;   // Like, IsNull
    float constant = 0;    // CompareFloat
    std::unique_ptr<LikePattern> pattern; // LikeField
    std::unique_ptr<Node> a, b;
    std::vector<std::unique_ptr<Node>> items; // And, Or
};

namespace {

using Node = FilterProgram::Node;

class Parser
{
public:
    Parser(const TDataSet &ds, const QString &text) : m_ds(ds), m_text(text) { tokenise(); }

    std::unique_ptr<Node> parse()
    {
        auto n = disjunction();
        if (peek().kind != Tok::End)
            fail(QStringLiteral("unexpected '%1'").arg(peek().text), peek().pos);
        if (n->type != Type::Bool)
            fail(QStringLiteral("the expression is not a condition"), 0);
        return n;
    }

private:
    [[noreturn]] void fail(const QString &what, int pos) const
    {
        throw EFilterError(QStringLiteral("Invalid filter expression \"%1\": %2 at position %3")
                               .arg(m_text, what, QString::number(pos + 1)));
    }

    void tokenise()
    {
        const QString &s = m_text;
        int i = 0;
        while (i < s.size()) {
            const QChar c = s[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (c == u'\'') {
                QString v;
                ++i;
                for (;;) {
                    if (i >= s.size())
                        fail(QStringLiteral("unterminated text constant"), t.pos);
                    if (s[i] == u'\'') {
                        if (i + 1 < s.size() && s[i + 1] == u'\'') {
                            v += u'\'';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    v += s[i++];
                }
                t.kind = Tok::String;
                t.text = v;
            } else if (c == u'[' || c == u'"') {
                const QChar close = c == u'[' ? u']' : u'"';
                const int end = s.indexOf(close, i + 1);
                if (end < 0)
                    fail(QStringLiteral("unterminated field name"), t.pos);
                t.kind = Tok::Name;
                t.text = s.mid(i + 1, end - i - 1);
                i = end + 1;
                m_quotedName.push_back(int(m_tokens.size()));
            } else if (startsNumber(s, i)) {
                int j = i;
                if (s[j] == u'-' || s[j] == u'+')
                    ++j;
                while (j < s.size() && s[j].isDigit())
                    ++j;
                if (j < s.size() && s[j] == u'.') {
                    ++j;
                    while (j < s.size() && s[j].isDigit())
                        ++j;
                }
                if (j < s.size() && (s[j] == u'e' || s[j] == u'E')) {
                    int k = j + 1;
                    if (k < s.size() && (s[k] == u'+' || s[k] == u'-'))
                        ++k;
                    if (k < s.size() && s[k].isDigit()) {
                        while (k < s.size() && s[k].isDigit())
                            ++k;
                        j = k;
                    }
                }
                t.kind = Tok::Number;
                t.text = s.mid(i, j - i);
                i = j;
            } else if (c.isLetter() || c == u'_') {
                int j = i;
                while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == u'_'))
                    ++j;
                t.kind = Tok::Name;
                t.text = s.mid(i, j - i);
                i = j;
            } else if (c == u'(') {
                t.kind = Tok::LParen;
                t.text = c;
                ++i;
            } else if (c == u')') {
                t.kind = Tok::RParen;
                t.text = c;
                ++i;
            } else if (c == u',') {
                t.kind = Tok::Comma;
                t.text = c;
                ++i;
            } else {
                const QString two = s.mid(i, 2);
                if (two == u"<>" || two == u"<=" || two == u">=" || two == u"!=") {
                    t.text = two;
                    i += 2;
                } else if (c == u'=' || c == u'<' || c == u'>') {
                    t.text = c;
                    ++i;
                } else {
                    fail(QStringLiteral("unexpected character '%1'").arg(c), i);
                }
                t.kind = Tok::Op;
            }
            m_tokens.push_back(t);
        }
        Token end;
        end.pos = int(s.size());
        m_tokens.push_back(end);
    }

    // A digit, or a sign or point before one where an operand may start
    // (a sign after an operand would be arithmetic, which the language lacks).
    bool startsNumber(const QString &s, int i) const
    {
        auto digitAt = [&](int k) { return k < s.size() && s[k].isDigit(); };
        const QChar c = s[i];
        if (c.isDigit())
            return true;
        if (c == u'.')
            return digitAt(i + 1);
        if (c != u'-' && c != u'+')
            return false;
        if (!(digitAt(i + 1) || (i + 1 < s.size() && s[i + 1] == u'.' && digitAt(i + 2))))
            return false;
        if (m_tokens.empty())
            return true;
        const Token &prev = m_tokens.back();
        if (prev.kind == Tok::Op || prev.kind == Tok::LParen || prev.kind == Tok::Comma)
            return true;
        if (prev.kind == Tok::Name) {
            for (const char *kw : {"AND", "OR", "NOT", "LIKE"})
                if (prev.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0)
                    return true;
        }
        return false;
    }

    // Bounded nesting keeps a hostile text from exhausting the stack.
    struct DepthGuard
    {
        Parser &p;
        explicit DepthGuard(Parser &parser) : p(parser)
        {
            if (++p.m_depth > kMaxDepth)
                p.fail(QStringLiteral("the expression is nested too deeply"), p.peek().pos);
        }
        ~DepthGuard() { --p.m_depth; }
    };

    const Token &peek() const { return m_tokens[m_pos]; }
    Token take() { return m_tokens[m_pos++]; }
    bool isKeyword(const Token &t, const char *kw) const
    {
        return t.kind == Tok::Name && !isQuoted(m_pos) && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    bool isQuoted(size_t index) const
    {
        return std::find(m_quotedName.begin(), m_quotedName.end(), int(index)) != m_quotedName.end();
    }
    bool acceptKeyword(const char *kw)
    {
        if (isKeyword(peek(), kw)) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void expect(Tok kind, const char *what)
    {
        if (peek().kind != kind)
            fail(QStringLiteral("expected %1").arg(QLatin1String(what)), peek().pos);
        ++m_pos;
    }

    static std::unique_ptr<Node> make(Node::Kind k, Type t)
    {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->type = t;
        return n;
    }

    void requireCondition(const Node &n, int pos) const
    {
        if (n.type != Type::Bool && n.type != Type::Null)
            fail(QStringLiteral("a condition is needed"), pos);
    }

    // AND and OR chains are one node with a list of terms, so a long chain
    // (many bar-separated quick-find terms) stays shallow.
    std::unique_ptr<Node> chain(Node::Kind kind, const char *keyword, std::unique_ptr<Node> (Parser::*term)())
    {
        const int pos = peek().pos;
        auto first = (this->*term)();
        if (!isKeyword(peek(), keyword))
            return first;
        requireCondition(*first, pos);
        auto n = make(kind, Type::Bool);
        n->items.push_back(std::move(first));
        while (acceptKeyword(keyword)) {
            const int tpos = peek().pos;
            n->items.push_back((this->*term)());
            requireCondition(*n->items.back(), tpos);
        }
        return n;
    }

    std::unique_ptr<Node> disjunction() { return chain(Node::Or, "OR", &Parser::conjunction); }
    std::unique_ptr<Node> conjunction() { return chain(Node::And, "AND", &Parser::negation); }

    std::unique_ptr<Node> negation()
    {
        const DepthGuard depth(*this);
        if (acceptKeyword("NOT")) {
            const int pos = peek().pos;
            auto inner = negation();
            requireCondition(*inner, pos);
            auto n = make(Node::Not, Type::Bool);
            n->a = std::move(inner);
            return n;
        }
        return comparison();
    }

    std::unique_ptr<Node> comparison()
    {
        auto left = operand();
        const Token &t = peek();
        if (t.kind == Tok::Op) {
            const int pos = t.pos;
            const CompareOp op = compareOpOf(take().text);
            auto right = operand();
            return compare(std::move(left), op, std::move(right), pos);
        }
        bool negate = false;
        if (isKeyword(t, "NOT") && m_pos + 1 < m_tokens.size() && isKeywordAt(m_pos + 1, "LIKE")) {
            ++m_pos;
            negate = true;
        }
        if (acceptKeyword("LIKE")) {
            const int pos = peek().pos;
            auto right = operand();
            return like(std::move(left), std::move(right), negate, pos);
        }
        if (acceptKeyword("IS")) {
            auto n = make(Node::IsNull, Type::Bool);
            n->negate = acceptKeyword("NOT");
            if (!acceptKeyword("NULL"))
                fail(QStringLiteral("expected NULL"), peek().pos);
            n->a = std::move(left);
            return n;
        }
        return left;
    }

    bool isKeywordAt(size_t index, const char *kw) const
    {
        const Token &t = m_tokens[index];
        return t.kind == Tok::Name && !isQuoted(index) && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<Node> operand()
    {
        const DepthGuard depth(*this);
        const Token t = peek();
        switch (t.kind) {
        case Tok::LParen: {
            ++m_pos;
            auto inner = disjunction();
            expect(Tok::RParen, "')'");
            return inner;
        }
        case Tok::String: {
            ++m_pos;
            auto n = make(Node::Const, Type::Str);
            const QByteArray b = t.text.toUtf8();
            n->value = textVal(std::string(b.constData(), size_t(b.size())));
            return n;
        }
        case Tok::Number: {
            ++m_pos;
            auto n = make(Node::Const, Type::Num);
            n->value.type = Type::Num;
            bool ok = false;
            n->value.num = QLocale::c().toDouble(t.text, &ok);
            if (!ok || !std::isfinite(n->value.num))
                fail(QStringLiteral("the number %1 is out of range").arg(t.text), t.pos);
            return n;
        }
        case Tok::Name: {
            const bool quoted = isQuoted(m_pos);
            if (!quoted && (isKeyword(t, "UPPER") || isKeyword(t, "LOWER"))
                && m_tokens[m_pos + 1].kind == Tok::LParen) {
                const bool upper = isKeyword(t, "UPPER");
                m_pos += 2;
                const int pos = peek().pos;
                auto inner = disjunction();
                expect(Tok::RParen, "')'");
                if (inner->type != Type::Str && inner->type != Type::Null)
                    fail(QStringLiteral("%1 needs text").arg(upper ? u"UPPER" : u"LOWER"), pos);
                if (inner->kind == Node::Const) { // fold constants now
                    if (inner->type == Type::Str) {
                        const QString s = QString::fromUtf8(inner->value.str().data(), qsizetype(inner->value.str().size()));
                        const QByteArray b = (upper ? s.toUpper() : s.toLower()).toUtf8();
                        inner->value = textVal(std::string(b.constData(), size_t(b.size())));
                    }
                    return inner;
                }
                auto n = make(upper ? Node::Upper : Node::Lower, inner->type);
                n->a = std::move(inner);
                return n;
            }
            if (!quoted) {
                if (acceptKeyword("NULL"))
                    return make(Node::Const, Type::Null);
                if (isKeyword(t, "TRUE") || isKeyword(t, "FALSE")) {
                    auto n = make(Node::Const, Type::Bool);
                    n->value.type = Type::Bool;
                    n->value.b = isKeyword(t, "TRUE");
                    ++m_pos;
                    return n;
                }
                if (isKeyword(t, "AND") || isKeyword(t, "OR") || isKeyword(t, "NOT") || isKeyword(t, "LIKE"))
                    fail(QStringLiteral("unexpected '%1'").arg(t.text), t.pos);
            }
            ++m_pos;
            const TField *f = m_ds.FindField(t.text);
            if (!f)
                throw EFilterError(QStringLiteral("Field '%1' not found").arg(t.text));
            auto n = make(Node::Field, typeOfField(f->DataType()));
            n->field = f->Index();
            return n;
        }
        case Tok::End:
            fail(QStringLiteral("the expression ends too soon"), t.pos);
        default:
            fail(QStringLiteral("unexpected '%1'").arg(t.text), t.pos);
        }
    }

    // A boolean's text: true or false in any case, or a number, which is
    // true unless it is zero (one too large for a double is not zero).
    static QVariant booleanConstant(const QString &s)
    {
        const QVariant b = TextOps::parseValue(ftBoolean, s);
        if (b.isValid())
            return b;
        const QString t = s.trimmed();
        bool ok = false;
        double d = QLocale().toDouble(t, &ok);
        if (!ok)
            d = QLocale::c().toDouble(t, &ok);
        if (ok || std::isinf(d))
            return d != 0;
        return QVariant();
    }

    // A text constant compared with a typed field becomes a constant of that type.
    void coerce(Node &constant, const Node &other, int pos) const
    {
        if (constant.kind != Node::Const || constant.type != Type::Str || other.type == Type::Str
            || other.type == Type::Null)
            return;
        const QString s = QString::fromUtf8(constant.value.str().data(), qsizetype(constant.value.str().size()));
        TFieldType ft = ftFloat;
        if (other.type == Type::Bool)
            ft = ftBoolean;
        else if (other.type == Type::Date)
            ft = other.kind == Node::Field ? m_ds.Fields(other.field)->DataType() : ftDateTime;
        const QVariant v = ft == ftBoolean ? booleanConstant(s) : TextOps::parseValue(ft, s);
        if (!v.isValid())
            fail(QStringLiteral("'%1' is not a valid %2").arg(s, other.type == Type::Bool ? u"boolean"
                                                               : other.type == Type::Date ? u"date" : u"number"), pos);
        constant.value = Val();
        constant.type = other.type;
        constant.value.type = other.type;
        if (other.type == Type::Bool)
            constant.value.b = v.toBool();
        else if (other.type == Type::Date)
            constant.value.num = dateNumber(v);
        else
            constant.value.num = v.toDouble();
    }

    std::unique_ptr<Node> compare(std::unique_ptr<Node> l, CompareOp op, std::unique_ptr<Node> r, int pos)
    {
        coerce(*l, *r, pos);
        coerce(*r, *l, pos);
        if (l->type != r->type && l->type != Type::Null && r->type != Type::Null)
            fail(QStringLiteral("type mismatch"), pos);
        // A number compared with a FLOAT field is taken at single precision,
        // so a value typed as displayed (7 figures) finds its record.
        auto toFieldPrecision = [this](const Node &field, Node &k) {
            if (field.kind == Node::Field && k.kind == Node::Const && k.type == Type::Num && m_ds.isFloatColumn(field.field))
                k.value.num = double(toColumnPrecision(k.value.num));
        };
        toFieldPrecision(*l, *r);
        toFieldPrecision(*r, *l);
        // The common quick-find shape, a FLOAT field against a number, gets its own node.
        if (l->kind == Node::Field && r->kind == Node::Const && r->type == Type::Num && m_ds.isFloatColumn(l->field)) {
            auto n = make(Node::CompareFloat, Type::Bool);
            n->field = l->field;
            n->op = op;
            n->constant = toColumnPrecision(r->value.num);
            return n;
        }
        auto n = make(Node::Compare, Type::Bool);
        n->op = op;
        n->a = std::move(l);
        n->b = std::move(r);
        return n;
    }

    std::unique_ptr<Node> like(std::unique_ptr<Node> l, std::unique_ptr<Node> r, bool negate, int pos)
    {
        if (r->type != Type::Str && r->type != Type::Null)
            fail(QStringLiteral("LIKE needs a text pattern"), pos);
        const Node *target = l.get();
        bool upper = false;
        if (target->kind == Node::Upper && target->a->kind == Node::Field) {
            upper = true;
            target = target->a.get();
        }
        if (r->kind == Node::Const && r->type == Type::Str && target->kind == Node::Field
            && m_ds.isTextColumn(target->field)) {
            auto n = make(Node::LikeField, Type::Bool);
            n->field = target->field;
            n->upperField = upper;
            n->negate = negate;
            n->pattern = std::make_unique<LikePattern>(std::string(r->value.str()));
            return n;
        }
        auto n = make(Node::Like, Type::Bool);
        n->negate = negate;
        n->a = std::move(l);
        n->b = std::move(r);
        return n;
    }

    const TDataSet &m_ds;
    QString m_text;
    std::vector<Token> m_tokens;
    std::vector<int> m_quotedName;
    size_t m_pos = 0;
    int m_depth = 0;
    static constexpr int kMaxDepth = 256;
};

int compareVals(const Val &x, const Val &y)
{
    switch (x.type) {
    case Type::Str:
        return TextOps::compareText(x.str().data(), x.str().size(), y.str().data(), y.str().size());
    case Type::Bool:
        return int(x.b) - int(y.b);
    default:
        return x.num < y.num ? -1 : (y.num < x.num ? 1 : 0);
    }
}

bool applyOp(CompareOp op, int c)
{
    switch (op) {
    case CompareOp::Equal: return c == 0;
    case CompareOp::NotEqual: return c != 0;
    case CompareOp::Less: return c < 0;
    case CompareOp::Greater: return c > 0;
    case CompareOp::LessOrEqual: return c <= 0;
    case CompareOp::GreaterOrEqual: return c >= 0;
    }
    return false;
}

class Evaluator
{
public:
    Evaluator(const TDataSet &ds, int record) : m_ds(ds), m_record(record) {}

    // NULL results count as false, as in SQL's WHERE.
    bool test(const Node &n) const
    {
        const Val v = eval(n);
        return v.type == Type::Bool && v.b;
    }

    Val eval(const Node &n) const
    {
        switch (n.kind) {
        case Node::Const: {
            Val v;
            v.type = n.value.type;
            v.num = n.value.num;
            v.b = n.value.b;
            v.ext = n.value.str();
            return v;
        }
        case Node::Field: return field(n.field);
        case Node::Upper:
        case Node::Lower: {
            const Val inner = eval(*n.a);
            if (inner.type != Type::Str)
                return inner;
            const QString s = QString::fromUtf8(inner.str().data(), qsizetype(inner.str().size()));
            const QByteArray b = (n.kind == Node::Upper ? s.toUpper() : s.toLower()).toUtf8();
            return textVal(std::string(b.constData(), size_t(b.size())));
        }
        case Node::Compare: {
            const Val x = eval(*n.a), y = eval(*n.b);
            if (x.type == Type::Null || y.type == Type::Null)
                return nullVal();
            return boolVal(applyOp(n.op, compareVals(x, y)));
        }
        case Node::CompareFloat: {
            if (m_ds.rawIsNull(m_record, n.field))
                return nullVal();
            const float v = m_ds.rawFloat(m_record, n.field);
            const float k = n.constant;
            return boolVal(applyOp(n.op, v < k ? -1 : (k < v ? 1 : 0)));
        }
        case Node::LikeField: {
            if (m_ds.rawIsNull(m_record, n.field))
                return nullVal();
            int len = 0;
            const char *p = n.upperField ? m_ds.upperTextPtr(m_record, n.field, &len)
                                         : m_ds.rawTextPtr(m_record, n.field, &len);
            return boolVal(n.pattern->matches(std::string_view(p, size_t(len))) != n.negate);
        }
        case Node::Like: {
            Val x = eval(*n.a);
            const Val y = eval(*n.b);
            if (x.type == Type::Null || y.type == Type::Null)
                return nullVal();
            if (x.type != Type::Str)
                x = textOf(*n.a, x);
            return boolVal(LikePattern(std::string(y.str())).matches(x.str()) != n.negate);
        }
        case Node::IsNull: {
            const Val x = eval(*n.a);
            return boolVal((x.type == Type::Null) != n.negate);
        }
        case Node::Not: {
            const Val x = eval(*n.a);
            return x.type == Type::Null ? x : boolVal(!x.b);
        }
        case Node::And:
        case Node::Or: {
            // SQL's three-valued logic: a deciding term ends the chain,
            // otherwise any NULL term makes the result NULL.
            const bool decides = n.kind == Node::Or;
            bool sawNull = false;
            for (const auto &item : n.items) {
                const Val x = eval(*item);
                if (x.type == Type::Null)
                    sawNull = true;
                else if (x.b == decides)
                    return x;
            }
            return sawNull ? nullVal() : boolVal(!decides);
        }
        }
        return nullVal();
    }

private:
    static Val nullVal() { return Val(); }
    static Val boolVal(bool b)
    {
        Val v;
        v.type = Type::Bool;
        v.b = b;
        return v;
    }

    Val field(int f) const
    {
        if (m_ds.rawIsNull(m_record, f))
            return nullVal();
        const TField *fld = m_ds.Fields(f);
        Val v;
        v.type = typeOfField(fld->DataType());
        if (m_ds.isTextColumn(f)) {
            int len = 0;
            const char *p = m_ds.rawTextPtr(m_record, f, &len);
            v.ext = std::string_view(p, size_t(len));
            return v;
        }
        if (m_ds.isFloatColumn(f)) {
            v.num = double(m_ds.rawFloat(m_record, f));
            return v;
        }
        const QVariant q = m_ds.rawValue(m_record, f);
        switch (v.type) {
        case Type::Bool: v.b = q.toBool(); break;
        case Type::Date: v.num = dateNumber(q); break;
        case Type::Num: v.num = q.toDouble(); break;
        default: {
            const QByteArray b = q.toString().toUtf8();
            return textVal(std::string(b.constData(), size_t(b.size())));
        }
        }
        return v;
    }

    // The display text of a non-text value, for LIKE on numbers and dates.
    Val textOf(const Node &n, const Val &x) const
    {
        QString s;
        if (n.kind == Node::Field)
            s = m_ds.rawDisplayText(m_record, n.field);
        else if (x.type == Type::Bool)
            s = x.b ? QStringLiteral("True") : QStringLiteral("False");
        else
            s = QString::number(x.num, 'g', 15);
        const QByteArray b = s.toUtf8();
        return textVal(std::string(b.constData(), size_t(b.size())));
    }

    const TDataSet &m_ds;
    int m_record;
};

} // namespace

FilterProgram::FilterProgram(const TDataSet &ds, const QString &text) : m_ds(ds)
{
    m_root = Parser(ds, text).parse();
}

FilterProgram::~FilterProgram() = default;

bool FilterProgram::Matches(int record) const
{
    return Evaluator(m_ds, record).test(*m_root);
}

// --- whole columns at once -------------------------------------------------

namespace {

// One term of a shape SelectRows serves, with its column's storage at hand.
// A record passes an AND chain only when every term is true: a NULL term
// makes the chain NULL, which fails too.
struct ScanTerm
{
    const Node *node = nullptr;
    std::string literal; // a text term: the literal run
    bool prefix = false; // 'text%' rather than '%text%'
    const char *bytes = nullptr;
    const uint32_t *offsets = nullptr;
    const float *floats = nullptr;
    bool nulls = false;
};

bool collectTerms(const Node &n, std::vector<ScanTerm> &out)
{
    if (n.kind == Node::And) {
        for (const auto &item : n.items)
            if (!collectTerms(*item, out))
                return false;
        return true;
    }
    ScanTerm t;
    t.node = &n;
    if (n.kind == Node::CompareFloat) {
        out.push_back(t);
        return true;
    }
    if (n.kind != Node::LikeField || n.negate)
        return false;
    // '%' only at the end, and at the start for a contained literal; a '_'
    // or an inner '%' leaves the pattern to the evaluator.
    const std::string &p = n.pattern->text();
    if (p.size() < 2 || p.back() != '%' || p.find('_') != std::string::npos)
        return false;
    t.prefix = p.front() != '%';
    t.literal = p.substr(t.prefix ? 0 : 1, p.size() - (t.prefix ? 1 : 2));
    if (t.literal.empty() || t.literal.find('%') != std::string::npos)
        return false;
    out.push_back(std::move(t));
    return true;
}

bool termPasses(const TDataSet &ds, const ScanTerm &t, int r)
{
    const Node &n = *t.node;
    if (t.nulls && ds.rawIsNull(r, n.field))
        return false;
    if (n.kind == Node::CompareFloat) {
        const float v = t.floats[r], k = n.constant;
        return applyOp(n.op, v < k ? -1 : (k < v ? 1 : 0));
    }
    const uint32_t a = t.offsets[r], b = t.offsets[r + 1];
    return n.pattern->matches(std::string_view(t.bytes + a, b - a));
}

// The first place in [p, end) where the literal starts, or nullptr. With
// SSE2 (every x86-64) sixteen places are tried at once, on the literal's
// first and last bytes, before the bytes between are compared; the tail,
// and other machines, use a plain search.
const char *findLiteral(const char *p, const char *end, const std::string &lit)
{
    const size_t m = lit.size();
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(lit[0]);
    const __m128i last = _mm_set1_epi8(lit[m - 1]);
    while (size_t(end - p) >= m + 15) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + m - 1));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask) {
            const unsigned k = qCountTrailingZeroBits(mask);
            if (std::memcmp(p + k, lit.data(), m) == 0)
                return p + k;
            mask &= mask - 1;
        }
        p += 16;
    }
#endif
    const size_t at = std::string_view(p, size_t(end - p)).find(lit);
    return at == std::string_view::npos ? nullptr : p + at;
}

// Sets the bit of every record whose text holds the literal: one byte
// search over the whole column, each hit mapped back to its record by the
// offsets; the search goes on after that record. A hit across two records'
// bytes belongs to neither.
void scanContains(const ScanTerm &t, int count, std::vector<uint64_t> &bits)
{
    const size_t m = t.literal.size();
    const uint32_t *offs = t.offsets;
    const char *const base = t.bytes;
    const char *const end = base + offs[count];
    const char *p = base;
    size_t r = 0;
    while (size_t(end - p) >= m) {
        const char *found = findLiteral(p, end, t.literal);
        if (!found)
            break;
        const uint32_t at = uint32_t(found - base);
        // The record holding byte at: the last r with offs[r] <= at, found
        // by galloping from the last one (hits come in order).
        size_t step = 1;
        while (r + step < size_t(count) && offs[r + step] <= at) {
            r += step;
            step *= 2;
        }
        r = size_t(std::upper_bound(offs + r, offs + std::min(r + step, size_t(count)) + 1, at) - offs) - 1;
        if (at + m <= offs[r + 1]) {
            bits[r / 64] |= uint64_t(1) << (r % 64);
            p = base + offs[r + 1];
        } else {
            p = found + 1;
        }
    }
}

} // namespace

bool FilterProgram::SelectRows(const std::vector<int> &rows, std::vector<int> &out) const
{
    std::vector<ScanTerm> terms;
    if (!collectTerms(*m_root, terms))
        return false;
    for (ScanTerm &t : terms) {
        const int f = t.node->field;
        t.nulls = m_ds.columnHasNulls(f);
        if (t.node->kind == Node::CompareFloat)
            t.floats = m_ds.floatColumn(f);
        else
            m_ds.textColumn(f, t.node->upperField, &t.bytes, &t.offsets);
    }

    // A few rows (a narrowed view) are tested where they lie. Many rows are
    // tested in stored order into a bit per record, the first term by a
    // search of its whole column, so that reads stay sequential whatever
    // order the rows are in; the rows then keep their order through the bits.
    const int count = m_ds.StoredRecordCount();
    if (rows.size() < size_t(count) / 4) {
        for (int r : rows) {
            bool pass = true;
            for (const ScanTerm &t : terms)
                if (!(pass = termPasses(m_ds, t, r)))
                    break;
            if (pass)
                out.push_back(r);
        }
        return true;
    }
    std::vector<uint64_t> bits((size_t(count) + 63) / 64, 0);
    const ScanTerm &first = terms.front();
    if (first.node->kind == Node::LikeField && !first.prefix) {
        scanContains(first, count, bits);
        if (first.nulls) {
            for (int r = 0; r < count; ++r)
                if ((bits[size_t(r) / 64] >> (r % 64)) & 1u && m_ds.rawIsNull(r, first.node->field))
                    bits[size_t(r) / 64] &= ~(uint64_t(1) << (r % 64));
        }
    } else {
        for (int r = 0; r < count; ++r)
            if (termPasses(m_ds, first, r))
                bits[size_t(r) / 64] |= uint64_t(1) << (r % 64);
    }
    for (size_t i = 1; i < terms.size(); ++i) {
        for (size_t w = 0; w < bits.size(); ++w) {
            for (uint64_t todo = bits[w]; todo; todo &= todo - 1) {
                const int r = int(w * 64 + size_t(qCountTrailingZeroBits(todo)));
                if (!termPasses(m_ds, terms[i], r))
                    bits[w] &= ~(uint64_t(1) << (r % 64));
            }
        }
    }
    for (int r : rows)
        if ((bits[size_t(r) / 64] >> (r % 64)) & 1u)
            out.push_back(r);
    return true;
}

// --- implication between programs --------------------------------------------

namespace {

bool sameVal(const Val &x, const Val &y)
{
    if (x.type != y.type)
        return false;
    switch (x.type) {
    case Type::Null: return true;
    case Type::Bool: return x.b == y.b;
    case Type::Str: return x.str() == y.str();
    default: return x.num == y.num; // a NaN is never the same: no harm in saying no
    }
}

bool sameNode(const Node &x, const Node &y)
{
    if (x.kind != y.kind || x.type != y.type || x.field != y.field || x.upperField != y.upperField
        || x.op != y.op || x.negate != y.negate || !(x.constant == y.constant) || !sameVal(x.value, y.value))
        return false;
    if (bool(x.pattern) != bool(y.pattern) || (x.pattern && x.pattern->text() != y.pattern->text()))
        return false;
    if (bool(x.a) != bool(y.a) || (x.a && !sameNode(*x.a, *y.a)))
        return false;
    if (bool(x.b) != bool(y.b) || (x.b && !sameNode(*x.b, *y.b)))
        return false;
    if (x.items.size() != y.items.size())
        return false;
    for (size_t i = 0; i < x.items.size(); ++i)
        if (!sameNode(*x.items[i], *y.items[i]))
            return false;
    return true;
}

// Whether every text LIKE pattern n matches is also matched by w. Only
// '%' patterns are reasoned about: n's literal runs must stand in any text
// it matches (its first at the start unless it opens with '%', its last at
// the end unless it closes with '%'), so w holds when its one run lies
// inside the run of n that is anchored the same way.
bool likeImplies(const std::string &n, const std::string &w)
{
    if (n == w)
        return true;
    if (n.find('_') != std::string::npos || w.find('_') != std::string::npos || w.empty())
        return false;
    const size_t coreBegin = w.find_first_not_of('%');
    if (coreBegin == std::string::npos)
        return true; // w matches every text, and NULL passes neither
    const size_t coreEnd = w.find_last_not_of('%') + 1;
    const std::string core = w.substr(coreBegin, coreEnd - coreBegin);
    if (core.find('%') != std::string::npos)
        return false; // several runs in w: not worth the risk
    const bool wOpen = coreBegin > 0, wClosed = coreEnd < w.size();
    if (!wOpen && !wClosed)
        return false; // an exact text is implied only by itself

    std::vector<std::string> runs;
    size_t from = 0;
    for (;;) {
        const size_t pct = n.find('%', from);
        const size_t end = pct == std::string::npos ? n.size() : pct;
        if (end > from)
            runs.push_back(n.substr(from, end - from));
        if (pct == std::string::npos)
            break;
        from = pct + 1;
    }
    if (runs.empty())
        return false;
    const bool nAnchoredStart = n.front() != '%', nAnchoredEnd = n.back() != '%';
    if (wOpen && wClosed)
        return std::any_of(runs.begin(), runs.end(),
                           [&](const std::string &r) { return r.find(core) != std::string::npos; });
    if (!wOpen) // w is a prefix
        return nAnchoredStart && runs.front().compare(0, core.size(), core) == 0;
    const std::string &last = runs.back(); // w is a suffix
    return nAnchoredEnd && last.size() >= core.size()
        && last.compare(last.size() - core.size(), core.size(), core) == 0;
}

// A field compared with a number or date constant, read as "field op k".
struct Bound
{
    int field = -1;
    CompareOp op = CompareOp::Equal;
    double k = 0;
};

CompareOp mirrored(CompareOp op)
{
    switch (op) {
    case CompareOp::Less: return CompareOp::Greater;
    case CompareOp::Greater: return CompareOp::Less;
    case CompareOp::LessOrEqual: return CompareOp::GreaterOrEqual;
    case CompareOp::GreaterOrEqual: return CompareOp::LessOrEqual;
    default: return op;
    }
}

std::optional<Bound> boundOf(const Node &n)
{
    if (n.kind == Node::CompareFloat)
        return Bound{n.field, n.op, double(n.constant)};
    if (n.kind != Node::Compare || !n.a || !n.b)
        return std::nullopt;
    const auto numeric = [](const Node &x) { return x.type == Type::Num || x.type == Type::Date; };
    const Node &a = *n.a, &b = *n.b;
    if (!numeric(a) || a.type != b.type)
        return std::nullopt;
    if (a.kind == Node::Field && b.kind == Node::Const)
        return Bound{a.field, n.op, b.value.num};
    if (a.kind == Node::Const && b.kind == Node::Field)
        return Bound{b.field, mirrored(n.op), a.value.num};
    return std::nullopt;
}

// Values compare as "less, greater, else equal", so a NaN in a column
// passes =, <= and >= and fails <, > and <>; each rule holds for it too.
bool boundImplies(const Bound &n, const Bound &w)
{
    if (n.field != w.field || std::isnan(n.k) || std::isnan(w.k))
        return false;
    using Op = CompareOp;
    switch (w.op) {
    case Op::GreaterOrEqual:
        return (n.op == Op::GreaterOrEqual || n.op == Op::Greater || n.op == Op::Equal) && n.k >= w.k;
    case Op::Greater:
        return n.op == Op::Greater && n.k >= w.k;
    case Op::LessOrEqual:
        return (n.op == Op::LessOrEqual || n.op == Op::Less || n.op == Op::Equal) && n.k <= w.k;
    case Op::Less:
        return n.op == Op::Less && n.k <= w.k;
    case Op::Equal:
        return n.op == Op::Equal && n.k == w.k;
    case Op::NotEqual:
        return (n.op == Op::NotEqual && n.k == w.k) || (n.op == Op::Greater && n.k >= w.k)
            || (n.op == Op::Less && n.k <= w.k);
    }
    return false;
}

bool alwaysTrue(const Node &n)
{
    return n.kind == Node::Const && n.type == Type::Bool && n.value.b;
}

bool neverTrue(const Node &n)
{
    return n.kind == Node::Const && (n.type == Type::Null || (n.type == Type::Bool && !n.value.b));
}

// budget bounds the pairs of terms compared, so two long chains cost little
// before the answer falls back to no.
bool implies(const Node &n, const Node &w, int &budget)
{
    if (--budget < 0)
        return false;
    if (alwaysTrue(w) || neverTrue(n) || sameNode(n, w))
        return true;
    // A chain passes only when every term is true (a NULL term fails it).
    if (w.kind == Node::And)
        return std::all_of(w.items.begin(), w.items.end(), [&](const auto &wi) { return implies(n, *wi, budget); });
    if (n.kind == Node::And)
        return std::any_of(n.items.begin(), n.items.end(), [&](const auto &ni) { return implies(*ni, w, budget); });
    if (n.kind == Node::LikeField && w.kind == Node::LikeField)
        return n.field == w.field && n.upperField == w.upperField && !n.negate && !w.negate
            && likeImplies(n.pattern->text(), w.pattern->text());
    const std::optional<Bound> bn = boundOf(n), bw = boundOf(w);
    return bn && bw && boundImplies(*bn, *bw);
}

} // namespace

bool FilterImplies(const FilterProgram &narrower, const FilterProgram &wider)
{
    int budget = 100000;
    return &narrower.m_ds == &wider.m_ds && narrower.m_root && wider.m_root
        && implies(*narrower.m_root, *wider.m_root, budget);
}
