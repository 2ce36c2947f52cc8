#include "scene/loaders/mtl_library.h"

#include <QList>

#include <algorithm>

namespace scene {

MtlLibrary MtlLibrary::parse(const QByteArray &text, QString *error)
{
    MtlLibrary library;
    MtlMaterial *current = nullptr;
    int lineNumber = 0;
    const auto fail = [&](const char *what) {
        if (error)
            *error = QStringLiteral("MTL line %1: %2").arg(lineNumber).arg(QLatin1String(what));
        return MtlLibrary{};
    };
    for (const QByteArray &rawLine : text.split('\n')) {
        ++lineNumber;
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        const QByteArray &keyword = parts.front();
        if (keyword == "newmtl") {
            if (parts.size() < 2)
                return fail("newmtl without a name");
            const QString name = QString::fromUtf8(line.mid(6).trimmed());
            current = &library.materials[name];
            *current = MtlMaterial{};
            continue;
        }
        if (!current)
            continue;
        bool ok = true;
        if (keyword == "Kd") {
            if (parts.size() < 4)
                return fail("Kd needs three numbers");
            float rgb[3];
            for (int i = 0; i < 3 && ok; ++i)
                rgb[i] = parts[i + 1].toFloat(&ok);
            if (!ok)
                return fail("unreadable Kd");
            current->diffuse = Color{rgb[0], rgb[1], rgb[2], 1.0f};
        } else if (keyword == "d" || keyword == "Tr") {
            if (parts.size() < 2)
                return fail("opacity without a value");
            const float value = parts[1].toFloat(&ok);
            if (!ok)
                return fail("unreadable opacity");
            current->opacity = std::clamp(keyword == "d" ? value : 1.0f - value, 0.0f, 1.0f);
        } else if (keyword == "map_Kd") {
            // Options may precede the path; the path is the last token.
            current->diffuseMap = QString::fromUtf8(parts.back());
        }
    }
    if (error)
        error->clear();
    return library;
}

} // namespace scene
