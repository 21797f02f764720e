#include "YWConfigManager.h"

#include "AudioTagKeys.h"
#include "IAudioTagFile.h"
#include "LibraryText.h"
#include "YWConvertConfigClass.h"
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

void YWConfigManager::setEditConfig(void* handle, VEEditConfig c)
{
    if (!handle)
        return;
    YWConvertConfigClass config = YWConvertConfigClass::borrow(handle);
    {
        const VEVideoEffectSettings& r = c.videoEffect;
#define VE_VIDEO(Setter, use, ...) VE_OUTPUT_##use(config.Setter##_ConvertConfig(__VA_ARGS__))
#include "VEEditSetters.def"
    }

    config.SetProgrIndex_ConvertConfig(c.programValue.ProgramIndex);
    config.SetAudioIndex_ConvertConfig(c.programValue.audioType == -1 ? -1 : c.firstCheckedAudioIndex());

    if (c.m_bLossless) {
        uint64_t mask = 0;
        for (int i = 0; i < c.audioTracks.size() && i < 64; ++i) {
            if (c.audioTracks.at(i).bChecked)
                mask |= uint64_t(1) << i;
        }
        config.SetAudioTrackMask_ConvertConfig(mask);
        config.SetAudioTrackString_ConvertConfig("");
    }

    switch (c.programValue.subtlType) {
    case -3:
        config.SetSubtlFile_ConvertConfig(c.programValue.subtitleFile.c_str());
        break;
    case -2:
        config.EnableClosedCaption_ConvertConfig(1);
        break;
    case -1:
        config.SetSubtlIndex_ConvertConfig(-1);
        break;
    default:
        config.SetSubtlIndex_ConvertConfig(c.firstCheckedSubtitleIndex());
        if (c.m_bLossless) {
            config.SetSubtlTrackString_ConvertConfig("");
            config.SetSubtlTrackMask_ConvertConfig(c.losslessSubtitleMask());
            // Text subtitles must change codec for containers that cannot carry them as they are.
            if (c.m_fileFormat == QLatin1String("mov"))
                config.SetSubtlCodec_ConvertConfig(94213);
            else if (c.firstCheckedSubtitleTrack().trackInfo.codecId == VEEditConfig::kClosedCaptionCodecId)
                config.SetSubtlCodec_ConvertConfig(94210);
        }
        break;
    }

    setConfigSubtitleSettings(handle, c.subtitleStyle);
    config.SetVideoWatermarkMaxCount_ConvertConfig(3);
    setConfigWatermarkSettings(handle, c.watermark, 0);
    setConfigWatermarkSettings(handle, c.effectOverlay, 1);
    setConfigWatermarkSettings(handle, c.frameOverlay, 2);
    setConfigAudioBackgroundSettings(handle, c.backgroundAudio, 0);
    setConfigCropSettings(handle, c.crop, c.outputWidth, c.outputHeight);
    setAudioSettings(handle, c.audio);
}

void YWConfigManager::setConfigSubtitleSettings(void* handle, VESubtitleSettings r)
{
    if (!handle)
        return;
    YWConvertConfigClass config = YWConvertConfigClass::borrow(handle);
#define VE_SUBTITLE(Setter, use, step, ...) VE_OUTPUT_##use(config.Setter##_ConvertConfig(__VA_ARGS__))
#include "VEEditSetters.def"
}

void YWConfigManager::setConfigWatermarkSettings(void* handle, VEWatermarkSettings w, int slot)
{
    if (!handle)
        return;
    YWConvertConfigClass config = YWConvertConfigClass::borrow(handle);
    config.SetWatermarkIndex_ConvertConfig(slot);
    if (!w.image.file.empty()) {
        const VEWatermarkImage& r = w.image;
#define VE_IMAGE(Setter, use, ...) VE_OUTPUT_##use(config.Setter##_ConvertConfig(__VA_ARGS__))
#include "VEEditSetters.def"
    }
    if (!w.text.text.empty()) {
        const VEWatermarkText& r = w.text;
#define VE_TEXT(Setter, use, ...) VE_OUTPUT_##use(config.Setter##_ConvertConfig(__VA_ARGS__))
#include "VEEditSetters.def"
    }
}

void YWConfigManager::setConfigAudioBackgroundSettings(void* handle, VEAudioBackgroundSettings r, int slot)
{
    if (!handle)
        return;
    YWConvertConfigClass config = YWConvertConfigClass::borrow(handle);
    config.SetAudioBackgroundIndex_ConvertConfig(slot);
    if (r.file.empty())
        return;
#define VE_BACKGROUND(Setter, use, ...) VE_OUTPUT_##use(config.Setter##_ConvertConfig(__VA_ARGS__))
#include "VEEditSetters.def"
}

void YWConfigManager::setConfigCropSettings(void* handle, VECropSettings c, int width, int height)
{
    if (!handle)
        return;
    YWConvertConfigClass config = YWConvertConfigClass::borrow(handle);
    if (c.fullScreen() && c.sideways())
        config.SetVideoAspectRatio_ConvertConfig(c.ratioHeight, c.ratioWidth);
    else
        config.SetVideoAspectRatio_ConvertConfig(c.ratioWidth, c.ratioHeight);
    config.SetVideoRotate_ConvertConfig(c.rotation);
    config.SetVideoMirror_ConvertConfig(c.mirror);
    if (c.panScanInEffect()) {
        if (c.sideways())
            config.SetVideoAspectRatio_ConvertConfig(height, width);
        else
            config.SetVideoAspectRatio_ConvertConfig(width, height);
        config.SetVideoPadAndColor_ConvertConfig(0, c.padColor);
        config.SetVideoCrop_ConvertConfig(c.panX, c.panY, c.panWidth, c.panHeight);
        return;
    }
    config.SetVideoPadAndColor_ConvertConfig(c.fullScreen() ? 0 : c.padEnabled, c.padColor);
    config.SetVideoCrop_ConvertConfig(c.cropX, c.cropY, c.cropWidth, c.cropHeight);
}

void YWConfigManager::setAudioSettings(void* handle, VEAudioSettings r)
{
    if (!handle)
        return;
    YWConvertConfigClass config = YWConvertConfigClass::borrow(handle);
#define VE_SOUND(Setter, use, step, ...) VE_OUTPUT_##use(config.Setter##_ConvertConfig(__VA_ARGS__))
#include "VEEditSetters.def"
    setConfigEqualizeSettings(handle, r.equalize);
}

void YWConfigManager::setConfigEqualizeSettings(void* handle, VEEqualizeSettings e)
{
    if (!handle)
        return;
    YWConvertConfigClass config = YWConvertConfigClass::borrow(handle);
    const int count = e.bandCount();
    std::vector<double> frequencies(e.frequencies.begin(), e.frequencies.begin() + count);
    std::vector<double> gains(e.gains.begin(), e.gains.begin() + count);
    config.SetAudioEqualize_ConvertConfig(
        count ? frequencies.data() : nullptr, count ? gains.data() : nullptr, count);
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

void YWConfigManager::setAudioTagInfoSettings(void* handle, VEAudioTagInfo tags)
{
    if (!handle)
        return;
    YWConvertConfigClass config = YWConvertConfigClass::borrow(handle);
    for (const AudioTagKeys::Row& row : AudioTagKeys::rows()) {
        const std::string& value = tags.*row.field;
        if (!row.picture) {
            config.SetMetaData_ConvertConfig(row.key, value.c_str());
            continue;
        }
        if (value.empty())
            continue;
        if (const char* blob
            = YWConvertConfigClass::CreateMetaDataBlob_ConvertConfig(value.data(), uint32_t(value.size()))) {
            config.SetMetaData_ConvertConfig(row.key, blob);
            YWConvertConfigClass::ReleaseMetaDataBlob_ConvertConfig(blob);
        }
    }
}

void YWConfigManager::setEditConfigContainAudioTag(void* handle, VEEditConfig c)
{
    setEditConfig(handle, c);
    setAudioTagInfoSettings(handle, c.audioTag);
}
