#include "core/registry/ModelInformationTable.h"

namespace
{
    const ModelDescription q2010Description { 12, "Q2010", "q2010SmallImage", "q2010ListIcon", 1, false,
                                              nullptr, ".brasko_data", nullptr,
                                              nullptr, "FileDescription_Q2010SceneData", nullptr };

    const ModelDescription q2020Description { 13, "Q2020", "q2020SmallImage", "q2020ListIcon", 4, true,
                                              ".tolvin_data", ".tolvin_set", ".tolvin_glob",
                                              "FileDescription_Q2020SceneData", "FileDescription_Q2020SceneSet", "FileDescription_Q2020GlobalData" };

    const ModelDescription q2030Description { 14, "Q2030", "q2030SmallImage", "q2030ListIcon", 4, false,
                                              ".srnek_data", ".srnek_set", nullptr,
                                              "FileDescription_Q2030SceneData", "FileDescription_Q2030SceneSet", nullptr };

    const ModelDescription q2080Description { 10, "Q2080", "Q2080SmallImage", "q2080ListIcon", 1, false,
                                              nullptr, ".dunmar25_data", nullptr,
                                              nullptr, "FileDescription_Q2080SceneData", nullptr };

    const ModelDescription q2040Description { 11, "Q2040", "Q2040SmallImage", "q2040ListIcon", 1, false,
                                              nullptr, ".dunmar_data", nullptr,
                                              nullptr, "FileDescription_Q2040SceneData", nullptr };

    const ModelDescription q2050Description { 7, "Q2050", "q2050SmallImage", "q2050ListIcon", 1, false,
                                              nullptr, ".brasko2_data", nullptr,
                                              nullptr, "FileDescription_Q2050SceneData", nullptr };

    const ModelDescription q2060Description { 8, "Q2060", "q2060SmallImage", "q2060ListIcon", 4, true,
                                              ".tolvin2_data", ".tolvin2_set", ".tolvin2_glob",
                                              "FileDescription_Q2060SceneData", "FileDescription_Q2060SceneSet", "FileDescription_Q2060GlobalData" };

    const ModelDescription q2070Description { 9, "Q2070", "q2070SmallImage", "q2070ListIcon", 1, false,
                                              nullptr, ".srnek2_data", nullptr,
                                              nullptr, "FileDescription_Q2070SceneData", nullptr };

    const ModelDescription q2090Description { 5, "Q2090", "q2090SmallImage", "q2090ListIcon", 16, true,
                                              ".wexlo_data", ".wexlo_set", ".wexlo_glob",
                                              nullptr, "FileDescription_Q2090SceneData", nullptr };

    const ModelDescription q2100Description { 6, "Q2100", "q2100SmallImage", "q2100ListIcon", 16, true,
                                              ".qn_wexlo_data", ".qn_wexlo_set", ".qn_wexlo_glob",
                                              nullptr, "FileDescription_Q2100SceneData", nullptr };

    const ModelDescription q2110Description { 1, "Q2110", "q2110SmallImage", "q2110ListIcon", 8, true,
                                              ".brasko_st_data", ".brasko_st_set", ".brasko_st_glob",
                                              "FileDescription_Q2110SceneData", "FileDescription_Q2110SceneSet", "FileDescription_Q2110GlobalData" };

    const ModelDescription q2120Description { 2, "Q2120", "q2120SmallImage", "q2120ListIcon", 5, true,
                                              ".srnek_st_data", ".srnek_st_set", ".srnek_st_glob",
                                              "FileDescription_Q2120SceneData", "FileDescription_Q2120SceneSet", "FileDescription_Q2120GlobalData" };

    const ModelDescription q2130Description { 3, "Q2130", "Q2130SmallImage", "q2130ListIcon", 1, false,
                                              nullptr, ".dunmar2_data", nullptr,
                                              nullptr, "FileDescription_Q2130SceneData", nullptr };

    const ModelDescription q2140Description { 4, "Q2140", "Q2140SmallImage", "q2140ListIcon", 1, false,
                                              nullptr, ".dunmar25air_data", nullptr,
                                              nullptr, "FileDescription_Q2140SceneData", nullptr };

    const ModelDescription q2150Description { 0, "Q2150", nullptr, "q2150ListIcon", 0, false,
                                              nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr };
}

Q2010ModelInformation::Q2010ModelInformation() : StaticModelInformation (q2010Description) {}
Q2020ModelInformation::Q2020ModelInformation() : StaticModelInformation (q2020Description) {}
Q2030ModelInformation::Q2030ModelInformation() : StaticModelInformation (q2030Description) {}
Q2080ModelInformation::Q2080ModelInformation() : StaticModelInformation (q2080Description) {}
Q2040ModelInformation::Q2040ModelInformation() : StaticModelInformation (q2040Description) {}
Q2050ModelInformation::Q2050ModelInformation() : StaticModelInformation (q2050Description) {}
Q2060ModelInformation::Q2060ModelInformation() : StaticModelInformation (q2060Description) {}
Q2070ModelInformation::Q2070ModelInformation() : StaticModelInformation (q2070Description) {}
Q2090ModelInformation::Q2090ModelInformation() : StaticModelInformation (q2090Description) {}
Q2100ModelInformation::Q2100ModelInformation() : StaticModelInformation (q2100Description) {}
Q2110ModelInformation::Q2110ModelInformation() : StaticModelInformation (q2110Description) {}
Q2120ModelInformation::Q2120ModelInformation() : StaticModelInformation (q2120Description) {}
Q2130ModelInformation::Q2130ModelInformation() : StaticModelInformation (q2130Description) {}
Q2140ModelInformation::Q2140ModelInformation() : StaticModelInformation (q2140Description) {}
Q2150ModelInformation::Q2150ModelInformation() : StaticModelInformation (q2150Description) {}
