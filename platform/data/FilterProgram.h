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
// NULL compares as unknown: a comparison with a NULL operand is false.
// Operands nest at most 256 deep.
#pragma once

#include "DataTypes.h"

#include <memory>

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

    struct Node;

private:
    const TDataSet &m_ds;
    std::unique_ptr<Node> m_root;
};
