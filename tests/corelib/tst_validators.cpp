#include "common/testmain.h"

#include "corelib/values/emailsvalidator.h"
#include "corelib/values/filepatternsvalidator.h"
#include "corelib/values/timevalidator.h"
#include "corelib/values/urlvalidator.h"

#include <QTest>

#include <memory>

using SRCore::EmailsValidator;
using SRCore::FilePatternsValidator;
using SRCore::TimeValidator;
using SRCore::URLValidator;

namespace {

QValidator::State validate(const QValidator &validator, QString text)
{
    int position = int(text.size());
    return validator.validate(text, position);
}

enum class Kind { Emails, Time, Url };

std::unique_ptr<QValidator> makeValidator(Kind kind)
{
    switch (kind) {
    case Kind::Emails:
        return std::make_unique<EmailsValidator>(QStringLiteral(";"));
    case Kind::Time:
        return std::make_unique<TimeValidator>();
    case Kind::Url:
        return std::make_unique<URLValidator>();
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_Validators : public QObject
{
    Q_OBJECT

private slots:
    void emailsValidator_data();
    void emailsValidator();
    void timeValidator_data();
    void timeValidator();
    void urlValidator_data();
    void urlValidator();
    void urlFixupRemovesSurroundingSpace();
    void filePatternsValidator_data();
    void filePatternsValidator();

    void everyPrefixOfAnAcceptableEntryCanBeTyped_data();
    void everyPrefixOfAnAcceptableEntryCanBeTyped();
};

void tst_Validators::emailsValidator_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    const QString semicolon = QStringLiteral(";");
    // clang-format off
    const auto row = [&](const char *name, const QString &input, QValidator::State state) {
        QTest::newRow(name) << semicolon << input << state;
    };
    row("empty list", QString(), QValidator::Acceptable);
    row("white space only", QStringLiteral("  "), QValidator::Acceptable);
    row("one address", QStringLiteral("jane.doe@example.com"), QValidator::Acceptable);
    row("two addresses with spaces around them",
        QStringLiteral(" jane@example.com ;  joe+jobs@mail.example.org "), QValidator::Acceptable);
    row("special characters of the local part", QStringLiteral("a!#$%&'*+/=?^_`{|}~-b@example.com"),
        QValidator::Acceptable);
    row("letters beyond ASCII", QStringLiteral("jürgen@bücher.example"), QValidator::Acceptable);
    row("name still being typed", QStringLiteral("jane"), QValidator::Intermediate);
    row("at sign just typed", QStringLiteral("jane@"), QValidator::Intermediate);
    row("domain without a dot yet", QStringLiteral("jane@example"), QValidator::Intermediate);
    row("trailing dot of the domain", QStringLiteral("jane@example."), QValidator::Intermediate);
    row("trailing hyphen of the last label", QStringLiteral("jane@ex-"), QValidator::Intermediate);
    row("dot at the end of the name before the at sign", QStringLiteral("jane."),
        QValidator::Intermediate);
    row("separator after an address", QStringLiteral("jane@example.com;"),
        QValidator::Intermediate);
    row("empty entry between separators", QStringLiteral("a@b.com;;c@d.com"),
        QValidator::Intermediate);
    row("one complete and one partial address", QStringLiteral("a@b.com; c@"),
        QValidator::Intermediate);
    row("space inside an address", QStringLiteral("jane doe@example.com"), QValidator::Invalid);
    row("second at sign", QStringLiteral("jane@doe@example.com"), QValidator::Invalid);
    row("at sign first", QStringLiteral("@example.com"), QValidator::Invalid);
    row("leading dot", QStringLiteral(".jane@example.com"), QValidator::Invalid);
    row("two dots in the name", QStringLiteral("jane..doe@example.com"), QValidator::Invalid);
    row("dot before the at sign", QStringLiteral("jane.@example.com"), QValidator::Invalid);
    row("two dots in the domain", QStringLiteral("jane@example..com"), QValidator::Invalid);
    row("label starting with a hyphen", QStringLiteral("jane@-example.com"), QValidator::Invalid);
    row("inner label ending with a hyphen", QStringLiteral("jane@example-.com"),
        QValidator::Invalid);
    row("underscore in the domain", QStringLiteral("jane@my_host.com"), QValidator::Invalid);
    row("display name form", QStringLiteral("Jane <jane@example.com>"), QValidator::Invalid);
    row("another separator than the configured one", QStringLiteral("a@example.com, b@example.com"),
        QValidator::Invalid);
    row("one bad address spoils the list", QStringLiteral("a@b.com;c d@e.com;f@"),
        QValidator::Invalid);
    row("local part longer than 64 characters",
        QString(65, QLatin1Char('a')) + QStringLiteral("@example.com"), QValidator::Invalid);
    row("label longer than 63 characters",
        QStringLiteral("a@") + QString(64, QLatin1Char('b')) + QStringLiteral(".com"),
        QValidator::Invalid);
    QTest::newRow("line separator") << QStringLiteral("\n") << QStringLiteral("a@b.com\nc@d.org") << QValidator::Acceptable;
    QTest::newRow("semicolon is not an address character with a line separator") << QStringLiteral("\n") << QStringLiteral("a@b.com;c@d.org") << QValidator::Invalid;
    QTest::newRow("no separator takes one address") << QString() << QStringLiteral("a@b.com") << QValidator::Acceptable;
    // clang-format on
}

void tst_Validators::emailsValidator()
{
    QFETCH(QString, separator);
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    const EmailsValidator validator(separator);
    QCOMPARE(validate(validator, input), state);
}

void tst_Validators::timeValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    // A line edit with the input mask "99:99" reports blanks as spaces.
    // clang-format off
    QTest::newRow("empty text") << QString() << QValidator::Acceptable;
    QTest::newRow("empty input mask") << QStringLiteral(":") << QValidator::Acceptable;
    QTest::newRow("empty input mask with blanks") << QStringLiteral("  :  ") << QValidator::Acceptable;
    QTest::newRow("midnight") << QStringLiteral("00:00") << QValidator::Acceptable;
    QTest::newRow("last minute of the day") << QStringLiteral("23:59") << QValidator::Acceptable;
    QTest::newRow("first hour digit") << QStringLiteral("1 :  ") << QValidator::Intermediate;
    QTest::newRow("hours without colon") << QStringLiteral("12") << QValidator::Intermediate;
    QTest::newRow("hours and colon") << QStringLiteral("12:") << QValidator::Intermediate;
    QTest::newRow("first minute digit") << QStringLiteral("12:3 ") << QValidator::Intermediate;
    QTest::newRow("minutes before hours") << QStringLiteral("  :30") << QValidator::Intermediate;
    QTest::newRow("hour without its leading zero") << QStringLiteral("9:30") << QValidator::Invalid;
    QTest::newRow("hour 24") << QStringLiteral("24:00") << QValidator::Invalid;
    QTest::newRow("hour 30 from its first digit") << QStringLiteral("3") << QValidator::Invalid;
    QTest::newRow("minute 60") << QStringLiteral("12:60") << QValidator::Invalid;
    QTest::newRow("minute 7x from its first digit") << QStringLiteral("12:7 ") << QValidator::Invalid;
    QTest::newRow("three hour digits") << QStringLiteral("123") << QValidator::Invalid;
    QTest::newRow("three minute digits") << QStringLiteral("12:345") << QValidator::Invalid;
    QTest::newRow("seconds") << QStringLiteral("12:30:00") << QValidator::Invalid;
    QTest::newRow("letters") << QStringLiteral("ab:cd") << QValidator::Invalid;
    QTest::newRow("other digits than ASCII") << QStringLiteral("١٢:٣٠") << QValidator::Invalid;
    // clang-format on
}

void tst_Validators::timeValidator()
{
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    const TimeValidator validator;
    QCOMPARE(validate(validator, input), state);
}

void tst_Validators::urlValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    // clang-format off
    QTest::newRow("empty text") << QString() << QValidator::Acceptable;
    QTest::newRow("host name") << QStringLiteral("smtp.example.com") << QValidator::Acceptable;
    QTest::newRow("single-label host") << QStringLiteral("mailhost") << QValidator::Acceptable;
    QTest::newRow("host with port") << QStringLiteral("smtp.example.com:587") << QValidator::Acceptable;
    QTest::newRow("host name beyond ASCII") << QStringLiteral("ftp.bücher.de") << QValidator::Acceptable;
    QTest::newRow("numeric labels in a host name") << QStringLiteral("1.2.3.example") << QValidator::Acceptable;
    QTest::newRow("IPv4 address") << QStringLiteral("192.168.0.1") << QValidator::Acceptable;
    QTest::newRow("bare IPv6 address") << QStringLiteral("fe80::1") << QValidator::Acceptable;
    QTest::newRow("bracketed IPv6 address with port") << QStringLiteral("[::1]:2121") << QValidator::Acceptable;
    QTest::newRow("URL with user, port and path") << QStringLiteral("ftp://user:secret@ftp.example.com:21/in/jobs?x=1#y") << QValidator::Acceptable;
    QTest::newRow("URL with IPv6 host") << QStringLiteral("ftp://[2001:db8::7]:21/") << QValidator::Acceptable;
    QTest::newRow("scheme being typed") << QStringLiteral("ftp:/") << QValidator::Intermediate;
    QTest::newRow("scheme typed, host to come") << QStringLiteral("ftp://") << QValidator::Intermediate;
    QTest::newRow("port to come") << QStringLiteral("smtp.example.com:") << QValidator::Intermediate;
    QTest::newRow("port zero") << QStringLiteral("smtp.example.com:0") << QValidator::Intermediate;
    QTest::newRow("trailing dot") << QStringLiteral("smtp.example.") << QValidator::Intermediate;
    QTest::newRow("incomplete IPv4 address") << QStringLiteral("10.0.0") << QValidator::Intermediate;
    QTest::newRow("unclosed IPv6 bracket") << QStringLiteral("[fe80::") << QValidator::Intermediate;
    QTest::newRow("surrounding spaces") << QStringLiteral(" smtp.example.com ") << QValidator::Intermediate;
    QTest::newRow("space inside") << QStringLiteral("smtp example.com") << QValidator::Invalid;
    QTest::newRow("underscore in a host name") << QStringLiteral("mail_server") << QValidator::Invalid;
    QTest::newRow("two dots") << QStringLiteral("smtp..example.com") << QValidator::Invalid;
    QTest::newRow("label starting with a hyphen") << QStringLiteral("-smtp.example.com") << QValidator::Invalid;
    QTest::newRow("IPv4 part above 255") << QStringLiteral("192.168.0.256") << QValidator::Invalid;
    QTest::newRow("five IPv4 parts") << QStringLiteral("1.2.3.4.5") << QValidator::Invalid;
    QTest::newRow("port above 65535") << QStringLiteral("host:65536") << QValidator::Invalid;
    QTest::newRow("port with letters") << QStringLiteral("host:ftp") << QValidator::Invalid;
    QTest::newRow("invalid IPv6 address") << QStringLiteral("[1::2::3]") << QValidator::Invalid;
    QTest::newRow("IPv6 address with letters beyond hex") << QStringLiteral("[fe80::g]") << QValidator::Invalid;
    QTest::newRow("text after the IPv6 bracket") << QStringLiteral("[::1]x") << QValidator::Invalid;
    QTest::newRow("scheme starting with a digit") << QStringLiteral("1ftp://host") << QValidator::Invalid;
    QTest::newRow("bad host in a URL") << QStringLiteral("ftp://bad_host/") << QValidator::Invalid;
    QTest::newRow("label longer than 63 characters") << QString(64, QLatin1Char('a')) + QStringLiteral(".com") << QValidator::Invalid;
    // clang-format on
}

void tst_Validators::urlValidator()
{
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    const URLValidator validator;
    QCOMPARE(validate(validator, input), state);
}

void tst_Validators::urlFixupRemovesSurroundingSpace()
{
    const URLValidator validator;
    QString text = QStringLiteral("  smtp.example.com\t");
    validator.fixup(text);
    QCOMPARE(text, QStringLiteral("smtp.example.com"));
    QCOMPARE(validate(validator, text), QValidator::Acceptable);
}

void tst_Validators::filePatternsValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    // clang-format off
    QTest::newRow("one pattern") << QStringLiteral("*.pdf") << QValidator::Acceptable;
    QTest::newRow("several patterns with wildcards") << QStringLiteral("*.pdf\n??Job.*\nreport[0-9][!a-z].txt") << QValidator::Acceptable;
    QTest::newRow("empty and blank lines are skipped") << QStringLiteral("\n*.pdf\n   \n\n*.tif\n") << QValidator::Acceptable;
    QTest::newRow("Windows line ends") << QStringLiteral("*.pdf\r\n*.tif\r\n") << QValidator::Acceptable;
    QTest::newRow("closing bracket first in a class") << QStringLiteral("[]x].txt") << QValidator::Acceptable;
    QTest::newRow("lone closing bracket") << QStringLiteral("a].txt") << QValidator::Acceptable;
    QTest::newRow("regular expression characters are plain") << QStringLiteral("(a)+{1}$.^|") << QValidator::Acceptable;
    QTest::newRow("non-ASCII names") << QStringLiteral("Bücher-*.pdf\n[äöü]*") << QValidator::Acceptable;
    QTest::newRow("empty text") << QString() << QValidator::Intermediate;
    QTest::newRow("blank lines only") << QStringLiteral(" \n\t\n") << QValidator::Intermediate;
    QTest::newRow("slash") << QStringLiteral("*.pdf\nin/*.pdf") << QValidator::Invalid;
    QTest::newRow("backslash") << QStringLiteral("in\\*.pdf") << QValidator::Invalid;
    QTest::newRow("separator inside a class") << QStringLiteral("a[/]b") << QValidator::Invalid;
    QTest::newRow("unclosed class") << QStringLiteral("*.pdf\nreport[0-9.txt") << QValidator::Invalid;
    QTest::newRow("class holding only a closing bracket") << QStringLiteral("a[]") << QValidator::Invalid;
    QTest::newRow("negated class never closed") << QStringLiteral("a[!]") << QValidator::Invalid;
    QTest::newRow("reversed range") << QStringLiteral("[z-a].txt") << QValidator::Invalid;
    // clang-format on
}

void tst_Validators::filePatternsValidator()
{
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    const FilePatternsValidator validator;
    QCOMPARE(validate(validator, input), state);
}

void tst_Validators::everyPrefixOfAnAcceptableEntryCanBeTyped_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");

    // A line edit refuses keys that make its text Invalid, so no prefix of a valid entry may be.
    // clang-format off
    QTest::newRow("address list") << Kind::Emails << QStringLiteral("jane.doe@mail-1.example.com; joe@x.org");
    QTest::newRow("address with special characters") << Kind::Emails << QStringLiteral("o'neil+x@b.co");
    QTest::newRow("time") << Kind::Time << QStringLiteral("23:59");
    QTest::newRow("host and port") << Kind::Url << QStringLiteral("smtp.example-1.com:587");
    QTest::newRow("IPv4 address") << Kind::Url << QStringLiteral("192.168.100.200:21");
    QTest::newRow("URL with everything") << Kind::Url << QStringLiteral("ftps://user@ftp.example.com:990/in/jobs");
    QTest::newRow("URL with IPv6 host") << Kind::Url << QStringLiteral("ftp://[fe80::1:2]:21/x");
    // clang-format on
}

void tst_Validators::everyPrefixOfAnAcceptableEntryCanBeTyped()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);

    const std::unique_ptr<QValidator> validator = makeValidator(kind);
    QCOMPARE(validate(*validator, text), QValidator::Acceptable);
    for (qsizetype length = 1; length < text.size(); ++length) {
        const QString prefix = text.first(length);
        QVERIFY2(validate(*validator, prefix) != QValidator::Invalid, qPrintable(prefix));
    }
}

TAVRIX_TEST_GUILESS_MAIN(tst_Validators)

#include "tst_validators.moc"
