// The invented directory of schools that fills the table QRL.
//
// Row i of a table of n rows is a pure function of (i, n), so rows can be
// made one at a time for tables of any size. At the shipped size of 2562 rows
// the values have exactly the shapes of the real directory: the empty-value
// and distinct-value counts, the longest values, the rows that end in a space
// or hold non-ASCII characters (as UTF-8), the odd postcodes, deciles and
// coordinates. At other sizes each of those counts is scaled in proportion.
#pragma once

#include "QrlSchema.h"
#include "QrlWords.h"

#include <array>
#include <string>

namespace qrl {

constexpr int kShippedRows = 2562;

// One row: text columns in text[], number columns in number[], both indexed
// by Column; the entries of the other type are unused.
struct Record
{
    std::array<std::string, kColumnCount> text;
    std::array<float, kColumnCount> number{};
};

class Generator
{
public:
    explicit Generator(int rows = kShippedRows);

    int Rows() const { return m_rows; }
    void Fill(int row, Record &out) const;

    // A count of the shipped directory, scaled to this table's size.
    int Scaled(int shippedCount) const;

private:
    enum Salt {
        sNumber, sName, sType, sTelephone, sFax, sEmail, sPrincipal, sWebsite, sStreet, sSuburb,
        sCity, sPostal1, sPostal2, sPostalCode, sUrban, sDefinition, sAuthority, sDonations,
        sGender, sCensus, sAreaEmpty, sOfficeEmpty, sWardEmpty, sCommunity, sCoordinates,
        sDecile, sRoll, sSaltCount
    };

    uint32_t rank(Salt s, int row) const { return m_perm[s](uint32_t(row)); }
    uint64_t hash(Salt s, int row, int extra = 0) const;

    std::string schoolName(int row, int kind, std::string &slug) const;
    std::string principal(int row) const;
    std::string personName(uint64_t k) const;
    std::string community(int row, std::string &id) const;
    void geography(int row, Record &out) const;
    void contact(int row, const std::string &slug, Record &out) const;
    void addresses(int row, Record &out) const;
    void numbers(int row, int type, Record &out) const;

    int m_rows;
    std::array<Permutation, sSaltCount> m_perm;
    Permutation m_schoolNumbers;
    int m_censusUnits;
};

} // namespace qrl
