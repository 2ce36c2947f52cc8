#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace testing_support {

// A temporary folder that exists for the life of the object, with helpers that write
// exactly the files a case needs.
class TempTree
{
public:
    TempTree();

    [[nodiscard]] QString path() const { return m_dir.path(); }
    [[nodiscard]] QString filePath(const QString &relative) const
    {
        return m_dir.filePath(relative);
    }
    // Writes the file (creating its folders) and returns its absolute path.
    QString write(const QString &relative, const QByteArray &content) const;
    [[nodiscard]] QByteArray read(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

// A JSON object nesting `levels` objects under the key "a", followed by a second key in the
// outermost object: {"a":{"a":...{}...},"b":1}. The second key makes a parser that builds the
// whole value copy the deep part while the object grows, the case that exhausts the stack.
[[nodiscard]] QByteArray deeplyNestedJsonObject(int levels);

// Spins the event loop until the predicate holds or the time is up; returns the predicate.
bool waitUntil(const std::function<bool()> &predicate, int timeoutMs = 5000);

// Runs pending queued events (several rounds, so chained deliveries settle).
void processEvents(int rounds = 3);

} // namespace testing_support
