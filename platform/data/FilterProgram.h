// The dataset's filter language, compiled once when filtering is switched on
// and then evaluated for every record.
//
// Grammar (keywords and function names are case-insensitive):
//
//   expression  := disjunction
//   disjunction := conjunction { OR conjunction }
//   conjunction := negation { AND negation }
//   negation    := NOT negation | comparison
//   comparison  := operand [ compare-op operand
//                          | [NOT] LIKE operand
//                          | IS [NOT] NULL ]
//   compare-op  := '=' | '<>' | '!=' | '<' | '>' | '<=' | '>='
//   operand     := '(' expression ')'
//                | UPPER '(' expression ')' | LOWER '(' expression ')'
//                | field | string | number | TRUE | FALSE | NULL
//   field       := name | '[' any text but ']' ']' | '"' any text but '"' '"'
//   name        := letter or '_' { letter | digit | '_' }
//   string      := "'" { any character but "'" | "''" } "'"   ('' is one apostrophe)
//   number      := digits [ '.' digits ] [ ('e' | 'E') [sign] digits ]
//
// LIKE takes '%' for any run of characters and '_' for exactly one; it is
// case-sensitive, so a case-insensitive match wraps both sides in UPPER.
// Text compares by code point with trailing blanks ignored. A text constant
// compared with a number, date or boolean field is converted to the field's
// type when the filter is compiled; a constant that does not convert, a
// field name the dataset does not have, or malformed text raises EFilterError.
// A boolean's text is true or false in any case, or a number in the user's
// format or with a '.', true unless it is zero.
// NULL compares as unknown: a comparison with a NULL operand is false.
// Operands nest at most 256 deep.
#pragma once

#include "DataTypes.h"

#include <memory>
#include <vector>

class TDataSet;

class FilterProgram
{
public:
    // Compiles text against the dataset's fields; raises EFilterError.
    FilterProgram(const TDataSet &ds, const QString &text);
    ~FilterProgram();
    FilterProgram(const FilterProgram &) = delete;
    FilterProgram &operator=(const FilterProgram &) = delete;

    // Whether a stored record passes.
    bool Matches(int record) const;
    // The rows that pass, in their order, appended to out: the result of
    // Matches on each, reached column by column for the shapes the quick
    // find writes (a text field holding or starting with a literal,
    // '%text%' or 'text%' with or without UPPER on both sides, a FLOAT
    // field compared with a number, and AND chains of these). False, with
    // out untouched, for any other shape: the caller tests record by record.
    bool SelectRows(const std::vector<int> &rows, std::vector<int> &out) const;

    struct Node;

private:
    friend bool FilterImplies(const FilterProgram &narrower, const FilterProgram &wider);
    const TDataSet &m_ds;
    std::unique_ptr<Node> m_root;
};

// Whether every record that passes narrower surely passes wider, both
// compiled against the same dataset. Conservative: false whenever it cannot
// be shown from the programs' shapes alone. Shown are identical programs;
// AND chains term by term (each wider term implied by some narrower term);
// LIKE on the same field and case rule where the narrower pattern's literal
// text holds the wider one's ('%ab%' by '%abc%', 'ab%' by 'abc%', '%ab' by
// '%xab'; a pattern with '_' only by itself); and a comparison of the same
// field with a number or date tightened in the same direction (>= 100 by
// >= 150 or > 150, but > 100 not by >= 150: a NaN passes >= and fails >).
// NOT, OR and text comparisons only when identical.
bool FilterImplies(const FilterProgram &narrower, const FilterProgram &wider);
