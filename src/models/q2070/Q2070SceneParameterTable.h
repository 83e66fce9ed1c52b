#pragma once

#include "core/data/ParameterTable.h"

/**
    The Q2070's parameter table: 34 rows, each a whole byte. The common
    controller's rows are absolute (its index is not looked at); a channel
    group's controllers (types 1-6) lie at 3 + 31 x group, the transport
    channel at 251 and transport button b at 252 + 6 x b. Type 9 is one
    controller without parameters. A row's id is its name's item in
    "ParameterNames", which names only the first twenty (and not 15).
*/
class Q2070SceneParameterTable : public StandardParameterTable
{
public:
    Q2070SceneParameterTable();
};
