#pragma once

#include "core/registry/StaticModelInformation.h"

// The static descriptions of every supported model: fourteen controllers and
// the step sequencer. The registry creates one of each at start-up.

class Q2010ModelInformation : public StaticModelInformation
{
public:
    Q2010ModelInformation();
};

class Q2020ModelInformation : public StaticModelInformation
{
public:
    Q2020ModelInformation();
};

class Q2030ModelInformation : public StaticModelInformation
{
public:
    Q2030ModelInformation();
};

class Q2080ModelInformation : public StaticModelInformation
{
public:
    Q2080ModelInformation();
};

class Q2040ModelInformation : public StaticModelInformation
{
public:
    Q2040ModelInformation();
};

class Q2050ModelInformation : public StaticModelInformation
{
public:
    Q2050ModelInformation();
};

class Q2060ModelInformation : public StaticModelInformation
{
public:
    Q2060ModelInformation();
};

class Q2070ModelInformation : public StaticModelInformation
{
public:
    Q2070ModelInformation();
};

class Q2090ModelInformation : public StaticModelInformation
{
public:
    Q2090ModelInformation();
};

class Q2100ModelInformation : public StaticModelInformation
{
public:
    Q2100ModelInformation();
};

class Q2110ModelInformation : public StaticModelInformation
{
public:
    Q2110ModelInformation();
};

class Q2120ModelInformation : public StaticModelInformation
{
public:
    Q2120ModelInformation();
};

class Q2130ModelInformation : public StaticModelInformation
{
public:
    Q2130ModelInformation();
};

class Q2140ModelInformation : public StaticModelInformation
{
public:
    Q2140ModelInformation();
};

class Q2150ModelInformation : public StaticModelInformation
{
public:
    Q2150ModelInformation();
};
