/*
 * Defines the QRL column list in the same order as the Column enum, so an enum value indexes
 * kColumns directly. CreateTableStatement builds the table definition from that list.
 */
#include "QrlSchema.h"

namespace qrl {

// Only SchoolNumber, PostalCode, Longitude, Latitude, Decile and every column from SchoolRoll to
// the end are Float; all the others are Text.
const std::array<ColumnDef, kColumnCount> kColumns = {{
    {"SchoolNumber", Float},
    {"SchoolName", Text},
    {"Telephone", Text},
    {"Fax", Text},
    {"Email", Text},
    {"Principal", Text},
    {"Website", Text},
    {"Street", Text},
    {"Suburb", Text},
    {"City", Text},
    {"PostalAddress1", Text},
    {"PostalAddress2", Text},
    {"PostalAddress3", Text},
    {"PostalCode", Float},
    {"Urban_Area", Text},
    {"SchoolType", Text},
    {"Definition", Text},
    {"Authority", Text},
    {"SchoolDonations", Text},
    {"Gender", Text},
    {"Territorial_Authority", Text},
    {"Regional_Council", Text},
    {"MOELocalOffice", Text},
    {"Education_Region", Text},
    {"General_Electorate", Text},
    {"Maori_Electorate", Text},
    {"Census_Area_Unit", Text},
    {"Ward", Text},
    {"Community_of_Learning_ID", Text},
    {"Community_of_Learning_Name", Text},
    {"Longitude", Float},
    {"Latitude", Float},
    {"Decile", Float},
    {"SchoolRoll", Float},
    {"European_Pakeha_Roll", Float},
    {"Maori_Roll", Float},
    {"Pacific_Island_Roll", Float},
    {"Asian_Roll", Float},
    {"MELAA", Float},
    {"Other_Roll", Float},
    {"International_Students_Roll", Float},
}};

std::string CreateTableStatement()
{
    std::string sql = "CREATE TABLE QRL (";
    for (size_t i = 0; i < kColumns.size(); ++i) {
        if (i)
            sql += ", ";
        sql += '"';
        sql += kColumns[i].name;
        // Each name goes inside double quotes so that mixed-case names keep their case. For the
        // first two columns the result is "SchoolNumber" FLOAT, "SchoolName" VARCHAR(255)
        // CHARACTER SET NONE.
        sql += kColumns[i].type == Text ? "\" VARCHAR(255) CHARACTER SET NONE" : "\" FLOAT";
    }
    sql += ')';
    return sql;
}

} // namespace qrl
