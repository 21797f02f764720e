/*
 * Two subtitle choices are equal only when label and path both match.
 */
#include "VESubltItemInfo.h"

bool VESubltItemInfo::operator==(const VESubltItemInfo& other) const
{
    return label == other.label && file == other.file;
}
