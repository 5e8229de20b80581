// The table QRL: its 41 columns in order, their types, and the statement
// that creates it.
#pragma once

#include <array>
#include <string>

namespace qrl {

enum ColumnType { Text, Float };

struct ColumnDef
{
    const char *name;
    ColumnType type;
};

constexpr int kColumnCount = 41;

// Column indexes, in table order.
enum Column {
    SchoolNumber, SchoolName, Telephone, Fax, Email, Principal, Website, Street, Suburb, City,
    PostalAddress1, PostalAddress2, PostalAddress3, PostalCode, Urban_Area, SchoolType,
    Definition, Authority, SchoolDonations, Gender, Territorial_Authority, Regional_Council,
    MOELocalOffice, Education_Region, General_Electorate, Maori_Electorate, Census_Area_Unit,
    Ward, Community_of_Learning_ID, Community_of_Learning_Name, Longitude, Latitude, Decile,
    SchoolRoll, European_Pakeha_Roll, Maori_Roll, Pacific_Island_Roll, Asian_Roll, MELAA,
    Other_Roll, International_Students_Roll,
};

extern const std::array<ColumnDef, kColumnCount> kColumns;

// CREATE TABLE QRL (...): VARCHAR(255) CHARACTER SET NONE and FLOAT columns,
// every one nullable, no default, no key.
std::string CreateTableStatement();

} // namespace qrl
