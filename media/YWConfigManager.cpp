#include "YWConfigManager.h"

#include "AudioTagKeys.h"
#include "IAudioTagFile.h"
#include "LibraryText.h"
#include "NorvaCodec.h"
#include "YwCommonInterface.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <vector>

namespace {

void addText(IAudioTagFile* file, int id, const std::string& text)
{
    if (text.empty())
        return;
    std::unique_ptr<wchar_t[]> wide = YwCommonInterface::ConvertCharToUtft32(text.c_str());
    if (!wide)
        return;
    TagField field;
    field.block = -1;
    field.id = id;
    field.kind = kTagKindText;
    field.length = int(std::wcslen(wide.get()) * 4);
    field.data = wide.get();
    file->AddField(field);
}

void addPicture(IAudioTagFile* file, int id, const std::string& bytes)
{
    if (bytes.empty())
        return;
    TagField field;
    field.block = -1;
    field.id = id;
    field.kind = kTagKindBinary;
    field.length = int(bytes.size());
    field.data = const_cast<char*>(bytes.data());
    file->AddField(field);
}

} // namespace

void YWConfigManager::setEditConfig(void* config, VEEditConfig c)
{
    if (!config)
        return;
    {
        const VEVideoEffectSettings& r = c.videoEffect;
#define VE_VIDEO(Setter, use, ...) VE_OUTPUT_##use(Nc##Setter##_ConvertConfig(config, __VA_ARGS__))
#include "VEEditSetters.def"
    }

    NcSetProgrIndex_ConvertConfig(config, c.programValue.ProgramIndex);
    NcSetAudioIndex_ConvertConfig(config, c.programValue.audioType == -1 ? -1 : c.firstCheckedAudioIndex());

    if (c.m_bLossless) {
        uint64_t mask = 0;
        for (int i = 0; i < c.audioTracks.size() && i < 64; ++i) {
            if (c.audioTracks.at(i).bChecked)
                mask |= uint64_t(1) << i;
        }
        NcSetAudioTrackMask_ConvertConfig(config, mask);
        NcSetAudioTrackString_ConvertConfig(config, "");
    }

    switch (c.programValue.subtlType) {
    case -3:
        NcSetSubtlFile_ConvertConfig(config, c.programValue.subtitleFile.c_str());
        break;
    case -2:
        NcEnableClosedCaption_ConvertConfig(config, 1);
        break;
    case -1:
        NcSetSubtlIndex_ConvertConfig(config, -1);
        break;
    default:
        NcSetSubtlIndex_ConvertConfig(config, c.firstCheckedSubtitleIndex());
        if (c.m_bLossless) {
            NcSetSubtlTrackString_ConvertConfig(config, "");
            NcSetSubtlTrackMask_ConvertConfig(config, c.losslessSubtitleMask());
            // Text subtitles must change codec for containers that cannot carry them as they are.
            if (c.m_fileFormat == QLatin1String("mov"))
                NcSetSubtlCodec_ConvertConfig(config, 94213);
            else if (c.firstCheckedSubtitleTrack().trackInfo.codecId == VEEditConfig::kClosedCaptionCodecId)
                NcSetSubtlCodec_ConvertConfig(config, 94210);
        }
        break;
    }

    setConfigSubtitleSettings(config, c.subtitleStyle);
    NcSetVideoWatermarkMaxCount_ConvertConfig(config, 3);
    setConfigWatermarkSettings(config, c.watermark, 0);
    setConfigWatermarkSettings(config, c.effectOverlay, 1);
    setConfigWatermarkSettings(config, c.frameOverlay, 2);
    setConfigAudioBackgroundSettings(config, c.backgroundAudio, 0);
    setConfigCropSettings(config, c.crop, c.outputWidth, c.outputHeight);
    setAudioSettings(config, c.audio);
}

void YWConfigManager::setConfigSubtitleSettings(void* config, VESubtitleSettings r)
{
    if (!config)
        return;
#define VE_SUBTITLE(Setter, use, step, ...) VE_OUTPUT_##use(Nc##Setter##_ConvertConfig(config, __VA_ARGS__))
#include "VEEditSetters.def"
}

void YWConfigManager::setConfigWatermarkSettings(void* config, VEWatermarkSettings w, int slot)
{
    if (!config)
        return;
    NcSetWatermarkIndex_ConvertConfig(config, slot);
    if (!w.image.file.empty()) {
        const VEWatermarkImage& r = w.image;
#define VE_IMAGE(Setter, use, ...) VE_OUTPUT_##use(Nc##Setter##_ConvertConfig(config, __VA_ARGS__))
#include "VEEditSetters.def"
    }
    if (!w.text.text.empty()) {
        const VEWatermarkText& r = w.text;
#define VE_TEXT(Setter, use, ...) VE_OUTPUT_##use(Nc##Setter##_ConvertConfig(config, __VA_ARGS__))
#include "VEEditSetters.def"
    }
}

void YWConfigManager::setConfigAudioBackgroundSettings(void* config, VEAudioBackgroundSettings r, int slot)
{
    if (!config)
        return;
    NcSetAudioBackgroundIndex_ConvertConfig(config, slot);
    if (r.file.empty())
        return;
#define VE_BACKGROUND(Setter, use, ...) VE_OUTPUT_##use(Nc##Setter##_ConvertConfig(config, __VA_ARGS__))
#include "VEEditSetters.def"
}

void YWConfigManager::setConfigCropSettings(void* config, VECropSettings c, int width, int height)
{
    if (!config)
        return;
    if (c.fullScreen() && c.sideways())
        NcSetVideoAspectRatio_ConvertConfig(config, c.ratioHeight, c.ratioWidth);
    else
        NcSetVideoAspectRatio_ConvertConfig(config, c.ratioWidth, c.ratioHeight);
    NcSetVideoRotate_ConvertConfig(config, c.rotation);
    NcSetVideoMirror_ConvertConfig(config, c.mirror);
    if (c.panScanInEffect()) {
        if (c.sideways())
            NcSetVideoAspectRatio_ConvertConfig(config, height, width);
        else
            NcSetVideoAspectRatio_ConvertConfig(config, width, height);
        NcSetVideoPadAndColor_ConvertConfig(config, 0, c.padColor);
        NcSetVideoCrop_ConvertConfig(config, c.panX, c.panY, c.panWidth, c.panHeight);
        return;
    }
    NcSetVideoPadAndColor_ConvertConfig(config, c.fullScreen() ? 0 : c.padEnabled, c.padColor);
    NcSetVideoCrop_ConvertConfig(config, c.cropX, c.cropY, c.cropWidth, c.cropHeight);
}

void YWConfigManager::setAudioSettings(void* config, VEAudioSettings r)
{
    if (!config)
        return;
#define VE_SOUND(Setter, use, step, ...) VE_OUTPUT_##use(Nc##Setter##_ConvertConfig(config, __VA_ARGS__))
#include "VEEditSetters.def"
    setConfigEqualizeSettings(config, r.equalize);
}

void YWConfigManager::setConfigEqualizeSettings(void* config, VEEqualizeSettings e)
{
    if (!config)
        return;
    const int count = e.bandCount();
    std::vector<double> frequencies(e.frequencies.begin(), e.frequencies.begin() + count);
    std::vector<double> gains(e.gains.begin(), e.gains.begin() + count);
    NcSetAudioEqualize_ConvertConfig(
        config, count ? frequencies.data() : nullptr, count ? gains.data() : nullptr, count);
}

bool YWConfigManager::setAudioTagInfoSettings(const char* path, VEAudioTagInfo tags)
{
    IAudioTagFile* file = CreateAudioTagFile();
    if (!file)
        return true;
    std::unique_ptr<wchar_t[]> widePath = YwCommonInterface::ConvertCharToUtft32(path);
    if (widePath && file->Open(widePath.get()) == 0) {
        file->ClearFields();
        // Fields go in in the order of the tag library's ids, which is the order they land in the file.
        std::vector<AudioTagKeys::Row> rows;
        for (const AudioTagKeys::Row& row : AudioTagKeys::rows()) {
            if (row.fileField >= 0)
                rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end(),
            [](const AudioTagKeys::Row& a, const AudioTagKeys::Row& b) { return a.fileField < b.fileField; });
        for (const AudioTagKeys::Row& row : rows) {
            const std::string& value = tags.*row.field;
            if (row.picture) {
                addPicture(file, row.fileField, value);
                continue;
            }
            // The year field is the format's date field (TDRC, ©day, DATE, ICRD): a full date goes
            // there when no year of its own was given.
            addText(
                file, row.fileField, row.field == &VEAudioTagInfo::year && value.empty() ? tags.date : value);
        }
        file->Write();
        file->Close();
    }
    DestroyAudioTagFile(file);
    return true;
}

void YWConfigManager::setAudioTagInfoSettings(void* config, VEAudioTagInfo tags)
{
    if (!config)
        return;
    for (const AudioTagKeys::Row& row : AudioTagKeys::rows()) {
        const std::string& value = tags.*row.field;
        if (!row.picture) {
            NcSetMetaData_ConvertConfig(config, row.key, value.c_str());
            continue;
        }
        if (value.empty())
            continue;
        if (const char* blob = NcCreateMetaDataBlob_ConvertConfig(value.data(), uint32_t(value.size()))) {
            NcSetMetaData_ConvertConfig(config, row.key, blob);
            NcReleaseMetaDataBlob_ConvertConfig(blob);
        }
    }
}

void YWConfigManager::setEditConfigContainAudioTag(void* config, VEEditConfig c)
{
    setEditConfig(config, c);
    setAudioTagInfoSettings(config, c.audioTag);
}
