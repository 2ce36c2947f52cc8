// The build-time generator of the route paths must refuse a route table that would write
// broken classes or an ambiguous reader, naming the line, and must turn a sound table into
// the four sources.
#include "testing/test_helpers.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct RouteGeneratorResult
{
    int exitCode = -1;
    QString errors;
};

RouteGeneratorResult generateRoutes(const testing_support::TempTree &tree, const QByteArray &table)
{
    tree.write(QStringLiteral("routes.table"), table);
    QProcess process;
    process.start(QStringLiteral(HALVANE_PYTHON_EXECUTABLE),
                  {QStringLiteral(HALVANE_ROUTES_GENERATOR),
                   tree.filePath(QStringLiteral("routes.table")),
                   tree.filePath(QStringLiteral("out"))});
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

const QByteArray kSound = R"(# two routes
ThingsPath
  url /things...?{queryParams:query}
  print uri
  title Things
  name Things List

ThingPath
  under ThingsPath
  url /things/{thingUid:uuid}?tab={tab:text?}
  loose tab
  title Thing · {thingUid}
  name Thing
  track thingUid=thingUid
  key Thing: {thingUid}
)";

TEST(RouteTableGenerator, SoundTableGivesTheSources)
{
    testing_support::TempTree tree;
    const RouteGeneratorResult result = generateRoutes(tree, kSound);
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    for (const char *name : {"route_paths.h", "route_paths.cpp", "route_reader.cpp",
                             "route_types.cpp", "routes.stamp"})
        EXPECT_TRUE(QFile::exists(tree.filePath(QStringLiteral("out/") + QLatin1String(name))))
            << name;
    QFile reader(tree.filePath(QStringLiteral("out/route_reader.cpp")));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(reader.readAll());
    // The child is read below its parent, with its UUID checked.
    EXPECT_TRUE(text.contains(QStringLiteral("readThingsPathChildren")));
    EXPECT_TRUE(text.contains(QStringLiteral("r.uuidAt(1)")));
}

TEST(RouteTableGenerator, RefusesBrokenTablesNamingTheLine)
{
    struct Case
    {
        const char *name;
        QByteArray table;
        const char *message;
    };
    const Case cases[] = {
        {"unknown key", "APath\n  url /a\n  titel A\n  name A\n", "routes.table:3: unknown key"},
        {"unknown type", "APath\n  url /a/{id:colour}\n  title A\n  name A\n",
         "APath: unknown type"},
        {"no title", "APath\n  url /a\n  name A\n", "APath: a route needs a title"},
        {"base without its field",
         "APath\n  base dataset\n  url {profile}/a\n  title A\n  name A\n", "needs {datasetSlug}"},
        {"also reading other fields", "APath\n  url /a/{id}\n  also /b\n  title A\n  name A\n",
         "must read the fields"},
        {"unknown parent", "APath\n  under BPath\n  url /a\n  title A\n  name A\n",
         "no route BPath"},
        {"route twice",
         "APath\n  url /a\n  title A\n  name A\nAPath\n  url /b\n  title B\n  name B\n",
         "route given twice"},
        {"title of a missing field", "APath\n  url /a\n  title A {id}\n  name A\n", "no field id"},
        {"title with fields and no name", "APath\n  url /a/{id}\n  title A {id}\n",
         "a route whose title has fields needs a name"},
        {"joined query of two values",
         "APath\n  url /a?x={x:text?}&y={y:text?}\n  title A\n  name A\n", "one query value"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempTree tree;
        const RouteGeneratorResult result = generateRoutes(tree, c.table);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errors.contains(QLatin1String(c.message)))
            << result.errors.toStdString();
        EXPECT_FALSE(QFile::exists(tree.filePath(QStringLiteral("out/route_paths.h"))));
    }
}

} // namespace
