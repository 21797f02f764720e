/*
 * Resets and compares the output's track choice; after a reset subtlType is -1, no subtitle, while
 * audioType is 0, which keeps audio on.
 */
#include "VEProgramValueInfo.h"

#include <tuple>

void VEProgramValueInfo::reset()
{
    *this = VEProgramValueInfo();
}

bool VEProgramValueInfo::operator==(const VEProgramValueInfo& o) const
{
    return std::tie(ProgramIndex, audioType, audioListIndex, subtitleListIndex, subtitleCount, subtlType,
               subtitleFile)
        == std::tie(o.ProgramIndex, o.audioType, o.audioListIndex, o.subtitleListIndex, o.subtitleCount,
            o.subtlType, o.subtitleFile);
}
