#pragma once

#include "halvane/datasets/sequences/models/sequence_detail.h"

#include "kestrum_binary/half_float_utils.h"
#include "testing/gzip_data.h"

#include <QByteArray>
#include <QUrl>
#include <QtEndian>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace frame_loader_test {

inline nlohmann::ordered_json cameraImageJson(int camera)
{
    auto image = nlohmann::ordered_json::parse(
        R"({"fx":1000.0,"fy":1000.0,"cx":640.0,"cy":360.0,"k1":0,"k2":0,"p1":0,"p2":0,"k3":0,
            "k4":0,"position":{"x":0.0,"y":1.0,"z":0.0},
            "heading":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}})");
    image["image_url"] = "cam/" + std::to_string(camera) + ".jpg";
    return image;
}

// A gzipped point file: the points as half floats, a pose, a time (none when negative, which
// makes the file unreadable) and `images` cameras.
inline QByteArray pointFile(const std::vector<float> &xyz, int images = 0, qint64 timestampMs = 1)
{
    nlohmann::ordered_json metadata = nlohmann::ordered_json::parse(
        R"({"device_position":{"x":1.0,"y":2.0,"z":0.5},
            "device_heading":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}})");
    if (timestampMs >= 0)
        metadata["timestamp"] = timestampMs;
    metadata["_total_points"] = xyz.size() / 3;
    metadata["images"] = nlohmann::ordered_json::array();
    for (int camera = 0; camera < images; ++camera)
        metadata["images"].push_back(cameraImageJson(camera));
    const QByteArray text = QByteArray::fromStdString(metadata.dump());
    QByteArray bytes;
    bytes.append(char(1));
    char length[4];
    qToLittleEndian<quint32>(static_cast<quint32>(text.size()), length);
    bytes.append(length, 4);
    bytes.append(text);
    for (const float value : xyz) {
        char half[2];
        qToLittleEndian<quint16>(kestrum::binary::HalfFloatUtils::toHalfFloat(value), half);
        bytes.append(half, 2);
    }
    return testing_support::gzip(bytes);
}

struct FrameSpec
{
    QUrl address;
    bool hasPose = true;
    QStringList imageUrls;
    std::shared_ptr<const kestrum::api::LidarCalibrationData> calibration;
};

inline kestrum::common::LidarFrameKey frameKeyAt(int index)
{
    return {QStringLiteral("frame-%1").arg(index), index};
}

// A sequence whose frames, all in view, are read from the given addresses.
inline std::shared_ptr<const halvane::sequences::SequenceDetail>
sequenceOf(const std::vector<FrameSpec> &specs)
{
    using halvane::sequences::Frame;
    std::vector<Frame> frames;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        Frame::Fields fields;
        fields.uid = QUuid::createUuid();
        fields.index = static_cast<int>(i);
        fields.frameKey = frameKeyAt(static_cast<int>(i));
        fields.assetUrl = specs[i].address.toString(QUrl::FullyEncoded);
        fields.imageUrls = specs[i].imageUrls;
        fields.calibrationData = specs[i].calibration;
        std::optional<Eigen::Vector3d> position;
        std::optional<Eigen::Quaterniond> heading;
        if (specs[i].hasPose) {
            position = Eigen::Vector3d(double(i), 0, 0);
            heading = Eigen::Quaterniond::Identity();
        }
        frames.emplace_back(std::move(fields), position, heading);
    }
    halvane::sequences::SequenceDetail::Fields fields;
    fields.uid = QUuid::createUuid();
    fields.key = QStringLiteral("sequence");
    fields.allFrames = std::make_shared<const std::vector<Frame>>(frames);
    fields.frames = frames;
    return std::make_shared<const halvane::sequences::SequenceDetail>(std::move(fields));
}

} // namespace frame_loader_test
