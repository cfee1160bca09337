/*
 * Keeps the settings in memory and mirrors them in an INI file. Construction reads the file once:
 * it must pass checks of size, access and text before Reader goes through it key by key,
 * collecting the keys it refuses for the warning. Later changes meet in set(), which compares,
 * stores and then calls write(); that drafts the file in a scratch folder and hands the bytes to
 * the safe writer. The name tables serve both reading and writing, so the two directions agree on
 * the words.
 */
#include "preferences.h"

#include "safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <array>
#include <utility>

namespace {

// Far above what the values ever take (ten paths and a few words); a larger file is no file of
// ours and is not read.
constexpr qint64 LargestFile = 64 * 1024;

// A table pairs enum values with their words in the file. Changing a word makes existing files
// fail for that key, and the first entry doubles as nameOf's fallback.
template<typename T, std::size_t N> using Names = std::array<std::pair<T, const char *>, N>;

constexpr Names<DiagramStyle::Look, 2> Looks {{
    {DiagramStyle::Look::Classic, "classic"},
    {DiagramStyle::Look::SongSheet, "songsheet"},
}};
constexpr Names<DiagramStyle::FingerNumbers, 2> Numbers {{
    {DiagramStyle::FingerNumbers::InDots, "dots"},
    {DiagramStyle::FingerNumbers::UnderStrings, "under"},
}};
constexpr Names<DotLabels, 4> Labels {{
    {DotLabels::Fingers, "fingers"},
    {DotLabels::Notes, "notes"},
    {DotLabels::Intervals, "intervals"},
    {DotLabels::None, "none"},
}};
constexpr Names<Spelling, 3> Spellings {{
    {Spelling::Charts, "charts"},
    {Spelling::Sharps, "sharps"},
    {Spelling::Flats, "flats"},
}};
constexpr Names<ImageFormat, 3> Formats {{
    {ImageFormat::Png, "png"},
    {ImageFormat::Svg, "svg"},
    {ImageFormat::Pdf, "pdf"},
}};

template<typename T, std::size_t N> QString nameOf(const Names<T, N> &names, T value)
{
    for (const auto &[v, name] : names) {
        if (v == value)
            return QString::fromLatin1(name);
    }
    // Reached when a value has no entry: it would be saved under the first entry's word and come
    // back as that other value, so a new enum value needs a row in its table.
    return QString::fromLatin1(names[0].second);
}

// Reads values out of a file that anyone may have edited: a value of the wrong kind or out of
// range keeps the default and is noted.
class Reader
{
public:
    explicit Reader(const QSettings &settings)
        : m_settings(settings)
    {
    }

    template<typename T, std::size_t N>
    void choice(const char *key, const Names<T, N> &names, T &value)
    {
        // An absent key is no problem: the default stays and nothing is noted. The other readers
        // begin the same way.
        if (!m_settings.contains(QLatin1String(key)))
            return;
        const QString text = m_settings.value(QLatin1String(key)).toString();
        for (const auto &[v, name] : names) {
            // The match is exact, case included: "png" is accepted, "PNG" is noted as bad.
            if (text == QLatin1String(name)) {
                value = v;
                return;
            }
        }
        bad(key);
    }

    void flag(const char *key, bool &value)
    {
        if (!m_settings.contains(QLatin1String(key)))
            return;
        const QString text = m_settings.value(QLatin1String(key)).toString();
        // These are the words QSettings writes for a bool; a hand-written "1" or "yes" is refused.
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            value = text == QLatin1String("true");
        else
            bad(key);
    }

    void number(const char *key, int low, int high, int &value)
    {
        if (!m_settings.contains(QLatin1String(key)))
            return;
        bool ok = false;
        const int read = m_settings.value(QLatin1String(key)).toString().toInt(&ok);
        // Out of range means refused, not clamped: a zoom of 7 where 1 to 6 is allowed leaves the
        // default, not 6. Trailing text as in "3x" and numbers too large for an int clear ok.
        if (ok && read >= low && read <= high)
            value = read;
        else
            bad(key);
    }

    void folder(const char *key, QString &value)
    {
        if (!m_settings.contains(QLatin1String(key)))
            return;
        const QString text = m_settings.value(QLatin1String(key)).toString();
        // A relative path would depend on the folder the program was started in. Empty text is not
        // absolute either and is noted as bad.
        if (QDir::isAbsolutePath(text))
            value = QDir::cleanPath(text);
        else
            bad(key);
    }

    void paths(const char *key, int most, QStringList &value)
    {
        if (!m_settings.contains(QLatin1String(key)))
            return;
        // QSettings gives a comma-separated INI entry back as a list but a single item as a plain
        // string, so a history of one file arrives as a QString.
        const QVariant read = m_settings.value(QLatin1String(key));
        QStringList list;
        if (read.typeId() == QMetaType::QStringList)
            list = read.toStringList();
        else if (read.typeId() == QMetaType::QString)
            list = {read.toString()};
        // A relative entry is noted and skipped while the others are still considered, so one bad
        // path does not lose the list. Entries beyond `most` are dropped without a note.
        for (const QString &path : std::as_const(list)) {
            if (!QDir::isAbsolutePath(path)) {
                bad(key);
                continue;
            }
            if (!value.contains(path) && value.size() < most)
                value << QDir::cleanPath(path);
        }
    }

    QStringList problems;

private:
    void bad(const char *key) { problems << QString::fromLatin1(key); }

    // A reference, so the settings must outlive the reader.
    const QSettings &m_settings;
};

} // namespace

Preferences::Preferences(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    read();
}

QString Preferences::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/velvane/velvane.conf");
}

void Preferences::read()
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return;
    if (!info.isFile() || info.size() > LargestFile) {
        m_warning = QStringLiteral("%1 is not a settings file: the defaults are used.")
                        .arg(QDir::toNativeSeparators(m_path));
        return;
    }
    // Opened separately for the sake of the reason: QFile has an error text to show, QSettings
    // just a status.
    QFile probe(m_path);
    if (!probe.open(QIODevice::ReadOnly)) {
        m_warning = QStringLiteral("%1 cannot be read (%2): the defaults are used.")
                        .arg(QDir::toNativeSeparators(m_path), probe.errorString());
        return;
    }
    const QByteArray bytes = probe.read(LargestFile);
    probe.close();
    // QSettings reads past what is no text at all; such a file is not ours.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Must be a QString, not auto: the decoder's call returns a lazy proxy, and hasError() can
    // report bad bytes only once the conversion has run.
    const QString text = utf8(bytes);
    // A zero character is valid UTF-8, so the decoder lets it pass and it needs a test of its own.
    const bool binary = utf8.hasError() || text.contains(QChar(0));

    const QSettings settings(m_path, QSettings::IniFormat);
    if (binary || settings.status() != QSettings::NoError) {
        m_warning = QStringLiteral("%1 is damaged: the defaults are used.")
                        .arg(QDir::toNativeSeparators(m_path));
        return;
    }
    // Starts from the defaults, which the reader overwrites where a value is usable. The returns
    // above leave m_values untouched, at its defaults.
    PreferenceValues v;
    Reader reader(settings);
    reader.choice("view/look", Looks, v.style.look);
    reader.choice("view/fingerNumbers", Numbers, v.style.fingerNumbers);
    reader.flag("view/leftHanded", v.style.leftHanded);
    reader.choice("view/dotLabels", Labels, v.style.dotLabels);
    reader.flag("view/markRoot", v.style.markRoot);
    reader.number("view/zoom", 1, MaxZoom, v.zoom);
    reader.flag("chord/chartNames", v.chartNames);
    reader.choice("chord/spelling", Spellings, v.spelling);
    reader.choice("export/format", Formats, v.exportFormat);
    reader.number("export/width", MinPictureWidth, MaxPictureWidth, v.exportWidth);
    reader.folder("folders/images", v.imageFolder);
    reader.folder("folders/sheets", v.sheetFolder);
    reader.paths("sheet/recentFiles", MaxRecentFiles, v.recentFiles);
    m_values = v;
    if (!reader.problems.isEmpty()) {
        m_warning = QStringLiteral("%1 holds values Velvane cannot use (%2): their defaults are "
                                   "used.")
                        .arg(QDir::toNativeSeparators(m_path), reader.problems.join(u", "));
    }
}

bool Preferences::set(const PreferenceValues &values, QString *errorText)
{
    if (values == m_values)
        return true;
    // Stored before writing, so after a failed write the next attempt comes with the next set()
    // that changes something.
    m_values = values;
    return write(errorText);
}

bool Preferences::addRecentFile(const QString &path, QString *errorText)
{
    PreferenceValues values = m_values;
    // Made absolute and cleaned before comparing, so "/a/x/../b" and "/a/b" take one place in the
    // list. Symbolic links are not resolved.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Removing before prepending moves a known file to the front instead of listing it twice. With
    // ten kept, a known file leaves ten, and a new one pushes out the oldest.
    values.recentFiles.removeAll(clean);
    values.recentFiles.prepend(clean);
    while (values.recentFiles.size() > MaxRecentFiles)
        values.recentFiles.removeLast();
    // Adding the file that is already first gives an equal list, and set() then writes nothing.
    return set(values, errorText);
}

bool Preferences::resetToDefaults(QString *errorText)
{
    m_values = {};
    bool removed = true;
    // exists() follows links and is false for one whose target is gone; the second test catches
    // that case, and remove() then takes away the link itself.
    if (QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink()) {
        QFile file(m_path);
        removed = file.remove();
        if (!removed && errorText)
            *errorText = file.errorString();
    }
    // Emitted even when the removal failed, since the values in memory are the defaults either
    // way.
    emit reset();
    return removed;
}

// QSettings writes the INI text into a private scratch folder; the bytes then go to the real
// file through the safe writer, so that a full disk never leaves half a settings file.
bool Preferences::write(QString *errorText)
{
    // Deletes its folder and the draft when it goes out of scope, on the failing returns too.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        if (errorText)
            *errorText = scratch.errorString();
        return false;
    }
    const QString draft = scratch.filePath(QStringLiteral("velvane.conf"));
    {
        // The block ends the QSettings object's life before the draft is opened again for reading.
        QSettings settings(draft, QSettings::IniFormat);
        const PreferenceValues &v = m_values;
        settings.setValue("view/look", nameOf(Looks, v.style.look));
        settings.setValue("view/fingerNumbers", nameOf(Numbers, v.style.fingerNumbers));
        settings.setValue("view/leftHanded", v.style.leftHanded);
        settings.setValue("view/dotLabels", nameOf(Labels, v.style.dotLabels));
        settings.setValue("view/markRoot", v.style.markRoot);
        settings.setValue("view/zoom", v.zoom);
        settings.setValue("chord/chartNames", v.chartNames);
        settings.setValue("chord/spelling", nameOf(Spellings, v.spelling));
        settings.setValue("export/format", nameOf(Formats, v.exportFormat));
        settings.setValue("export/width", v.exportWidth);
        // An empty folder is left out because Reader refuses empty text: written, it would bring a
        // warning at the next start.
        if (!v.imageFolder.isEmpty())
            settings.setValue("folders/images", v.imageFolder);
        if (!v.sheetFolder.isEmpty())
            settings.setValue("folders/sheets", v.sheetFolder);
        if (!v.recentFiles.isEmpty())
            settings.setValue("sheet/recentFiles", v.recentFiles);
        // setValue() may leave the values in memory; sync() puts them into the draft, and status()
        // then tells whether that worked.
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            if (errorText)
                *errorText = QStringLiteral("the settings could not be put together");
            return false;
        }
    }
    QFile file(draft);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // Succeeds also when the folder is already there, so it can run before each save; the first
    // save creates what is missing.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        if (errorText)
            *errorText = QStringLiteral("the folder %1 could not be made")
                             .arg(QDir::toNativeSeparators(QFileInfo(m_path).absolutePath()));
        return false;
    }
    // The settings file itself is first touched here, with the full text in hand, so a failure
    // further up leaves the previous file as it was.
    return writeFileSafely(m_path, bytes, errorText);
}
