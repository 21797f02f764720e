/*
 * Compares two parameter sets field by field; texts must match exactly, so "128 kbps" and
 * "128kbps" count as different.
 */
#include "QualitySet.h"

bool QualitySet::operator==(const QualitySet& o) const
{
    return OnlyAudio == o.OnlyAudio && V_Encoder == o.V_Encoder && V_Resolution == o.V_Resolution
        && V_FrameRate == o.V_FrameRate && V_BitRate == o.V_BitRate && A_Encoder == o.A_Encoder
        && A_Channel == o.A_Channel && A_SampleRate == o.A_SampleRate && A_BitRate == o.A_BitRate
        && V_A_Quality == o.V_A_Quality;
}
