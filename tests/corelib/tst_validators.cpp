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

enum class Kind { Emails, EmailLines, OneEmail, Time, Url, FilePatterns };

std::unique_ptr<QValidator> makeValidator(Kind kind)
{
    switch (kind) {
    case Kind::Emails:
        return std::make_unique<EmailsValidator>(QStringLiteral(";"));
    case Kind::EmailLines:
        return std::make_unique<EmailsValidator>(QStringLiteral("\n"));
    case Kind::OneEmail:
        return std::make_unique<EmailsValidator>(QString());
    case Kind::Time:
        return std::make_unique<TimeValidator>();
    case Kind::Url:
        return std::make_unique<URLValidator>();
    case Kind::FilePatterns:
        return std::make_unique<FilePatternsValidator>();
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_Validators : public QObject
{
    Q_OBJECT

private slots:
    void statesWhileTyping_data();
    void statesWhileTyping();
    void urlFixupRemovesSurroundingSpace();

    void everyPrefixOfAnAcceptableEntryCanBeTyped_data();
    void everyPrefixOfAnAcceptableEntryCanBeTyped();
};

void tst_Validators::statesWhileTyping_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    // clang-format off
    QTest::newRow("address list: empty list") << Kind::Emails << QString() << QValidator::Acceptable;
    QTest::newRow("address list: white space only") << Kind::Emails << QStringLiteral(" ") << QValidator::Acceptable;
    QTest::newRow("address list: one address") << Kind::Emails << QStringLiteral("jane.doe@example.com") << QValidator::Acceptable;
    QTest::newRow("address list: two addresses with spaces around them") << Kind::Emails << QStringLiteral(" jane@example.com ; joe+jobs@mail.example.org ") << QValidator::Acceptable;
    QTest::newRow("address list: special characters of the local part") << Kind::Emails << QStringLiteral("a!#$%&'*+/=?^_`{|}~-b@example.com") << QValidator::Acceptable;
    QTest::newRow("address list: letters beyond ASCII") << Kind::Emails << QStringLiteral("jürgen@bücher.example") << QValidator::Acceptable;
    QTest::newRow("address list: name still being typed") << Kind::Emails << QStringLiteral("jane") << QValidator::Intermediate;
    QTest::newRow("address list: at sign just typed") << Kind::Emails << QStringLiteral("jane@") << QValidator::Intermediate;
    QTest::newRow("address list: domain without a dot yet") << Kind::Emails << QStringLiteral("jane@example") << QValidator::Intermediate;
    QTest::newRow("address list: trailing dot of the domain") << Kind::Emails << QStringLiteral("jane@example.") << QValidator::Intermediate;
    QTest::newRow("address list: trailing hyphen of the last label") << Kind::Emails << QStringLiteral("jane@ex-") << QValidator::Intermediate;
    QTest::newRow("address list: dot at the end of the name before the at sign") << Kind::Emails << QStringLiteral("jane.") << QValidator::Intermediate;
    QTest::newRow("address list: separator after an address") << Kind::Emails << QStringLiteral("jane@example.com;") << QValidator::Intermediate;
    QTest::newRow("address list: empty entry between separators") << Kind::Emails << QStringLiteral("a@b.com;;c@d.com") << QValidator::Intermediate;
    QTest::newRow("address list: one complete and one partial address") << Kind::Emails << QStringLiteral("a@b.com; c@") << QValidator::Intermediate;
    QTest::newRow("address list: space inside an address") << Kind::Emails << QStringLiteral("jane doe@example.com") << QValidator::Invalid;
    QTest::newRow("address list: second at sign") << Kind::Emails << QStringLiteral("jane@doe@example.com") << QValidator::Invalid;
    QTest::newRow("address list: at sign first") << Kind::Emails << QStringLiteral("@example.com") << QValidator::Invalid;
    QTest::newRow("address list: leading dot") << Kind::Emails << QStringLiteral(".jane@example.com") << QValidator::Invalid;
    QTest::newRow("address list: two dots in the name") << Kind::Emails << QStringLiteral("jane..doe@example.com") << QValidator::Invalid;
    QTest::newRow("address list: dot before the at sign") << Kind::Emails << QStringLiteral("jane.@example.com") << QValidator::Invalid;
    QTest::newRow("address list: two dots in the domain") << Kind::Emails << QStringLiteral("jane@example..com") << QValidator::Invalid;
    QTest::newRow("address list: label starting with a hyphen") << Kind::Emails << QStringLiteral("jane@-example.com") << QValidator::Invalid;
    QTest::newRow("address list: inner label ending with a hyphen") << Kind::Emails << QStringLiteral("jane@example-.com") << QValidator::Invalid;
    QTest::newRow("address list: underscore in the domain") << Kind::Emails << QStringLiteral("jane@my_host.com") << QValidator::Invalid;
    QTest::newRow("address list: display name form") << Kind::Emails << QStringLiteral("Jane <jane@example.com>") << QValidator::Invalid;
    QTest::newRow("address list: another separator than the configured one") << Kind::Emails << QStringLiteral("a@example.com, b@example.com") << QValidator::Invalid;
    QTest::newRow("address list: one bad address spoils the list") << Kind::Emails << QStringLiteral("a@b.com;c d@e.com;f@") << QValidator::Invalid;
    QTest::newRow("address list: local part longer than 64 characters") << Kind::Emails << QString(65, QLatin1Char('a')) + QStringLiteral("@example.com") << QValidator::Invalid;
    QTest::newRow("address list: label longer than 63 characters") << Kind::Emails << QStringLiteral("a@") + QString(64, QLatin1Char('b')) + QStringLiteral(".com") << QValidator::Invalid;
    QTest::newRow("addresses: line separator") << Kind::EmailLines << QStringLiteral("a@b.com\nc@d.org") << QValidator::Acceptable;
    QTest::newRow("addresses: semicolon is not an address character with a line separator") << Kind::EmailLines << QStringLiteral("a@b.com;c@d.org") << QValidator::Invalid;
    QTest::newRow("addresses: no separator takes one address") << Kind::OneEmail << QStringLiteral("a@b.com") << QValidator::Acceptable;
    // A line edit with the input mask "99:99" reports blanks as spaces.
    QTest::newRow("time: empty text") << Kind::Time << QString() << QValidator::Acceptable;
    QTest::newRow("time: empty input mask") << Kind::Time << QStringLiteral(":") << QValidator::Acceptable;
    QTest::newRow("time: empty input mask with blanks") << Kind::Time << QStringLiteral("  :  ") << QValidator::Acceptable;
    QTest::newRow("time: midnight") << Kind::Time << QStringLiteral("00:00") << QValidator::Acceptable;
    QTest::newRow("time: last minute of the day") << Kind::Time << QStringLiteral("23:59") << QValidator::Acceptable;
    QTest::newRow("time: first hour digit") << Kind::Time << QStringLiteral("1 :  ") << QValidator::Intermediate;
    QTest::newRow("time: hours without colon") << Kind::Time << QStringLiteral("12") << QValidator::Intermediate;
    QTest::newRow("time: hours and colon") << Kind::Time << QStringLiteral("12:") << QValidator::Intermediate;
    QTest::newRow("time: first minute digit") << Kind::Time << QStringLiteral("12:3 ") << QValidator::Intermediate;
    QTest::newRow("time: minutes before hours") << Kind::Time << QStringLiteral("  :30") << QValidator::Intermediate;
    QTest::newRow("time: hour without its leading zero") << Kind::Time << QStringLiteral("9:30") << QValidator::Invalid;
    QTest::newRow("time: hour 24") << Kind::Time << QStringLiteral("24:00") << QValidator::Invalid;
    QTest::newRow("time: hour 30 from its first digit") << Kind::Time << QStringLiteral("3") << QValidator::Invalid;
    QTest::newRow("time: minute 60") << Kind::Time << QStringLiteral("12:60") << QValidator::Invalid;
    QTest::newRow("time: minute 7x from its first digit") << Kind::Time << QStringLiteral("12:7 ") << QValidator::Invalid;
    QTest::newRow("time: three hour digits") << Kind::Time << QStringLiteral("123") << QValidator::Invalid;
    QTest::newRow("time: three minute digits") << Kind::Time << QStringLiteral("12:345") << QValidator::Invalid;
    QTest::newRow("time: seconds") << Kind::Time << QStringLiteral("12:30:00") << QValidator::Invalid;
    QTest::newRow("time: letters") << Kind::Time << QStringLiteral("ab:cd") << QValidator::Invalid;
    QTest::newRow("time: other digits than ASCII") << Kind::Time << QStringLiteral("١٢:٣٠") << QValidator::Invalid;
    QTest::newRow("host: empty text") << Kind::Url << QString() << QValidator::Acceptable;
    QTest::newRow("host: host name") << Kind::Url << QStringLiteral("smtp.example.com") << QValidator::Acceptable;
    QTest::newRow("host: single-label host") << Kind::Url << QStringLiteral("mailhost") << QValidator::Acceptable;
    QTest::newRow("host: host with port") << Kind::Url << QStringLiteral("smtp.example.com:587") << QValidator::Acceptable;
    QTest::newRow("host: host name beyond ASCII") << Kind::Url << QStringLiteral("ftp.bücher.de") << QValidator::Acceptable;
    QTest::newRow("host: numeric labels in a host name") << Kind::Url << QStringLiteral("1.2.3.example") << QValidator::Acceptable;
    QTest::newRow("host: IPv4 address") << Kind::Url << QStringLiteral("192.168.0.1") << QValidator::Acceptable;
    QTest::newRow("host: bare IPv6 address") << Kind::Url << QStringLiteral("fe80::1") << QValidator::Acceptable;
    QTest::newRow("host: bracketed IPv6 address with port") << Kind::Url << QStringLiteral("[::1]:2121") << QValidator::Acceptable;
    QTest::newRow("host: URL with user, port and path") << Kind::Url << QStringLiteral("ftp://user:secret@ftp.example.com:21/in/jobs?x=1#y") << QValidator::Acceptable;
    QTest::newRow("host: URL with IPv6 host") << Kind::Url << QStringLiteral("ftp://[2001:db8::7]:21/") << QValidator::Acceptable;
    QTest::newRow("host: scheme being typed") << Kind::Url << QStringLiteral("ftp:/") << QValidator::Intermediate;
    QTest::newRow("host: scheme typed, host to come") << Kind::Url << QStringLiteral("ftp://") << QValidator::Intermediate;
    QTest::newRow("host: port to come") << Kind::Url << QStringLiteral("smtp.example.com:") << QValidator::Intermediate;
    QTest::newRow("host: port zero") << Kind::Url << QStringLiteral("smtp.example.com:0") << QValidator::Intermediate;
    QTest::newRow("host: trailing dot") << Kind::Url << QStringLiteral("smtp.example.") << QValidator::Intermediate;
    QTest::newRow("host: incomplete IPv4 address") << Kind::Url << QStringLiteral("10.0.0") << QValidator::Intermediate;
    QTest::newRow("host: unclosed IPv6 bracket") << Kind::Url << QStringLiteral("[fe80::") << QValidator::Intermediate;
    QTest::newRow("host: surrounding spaces") << Kind::Url << QStringLiteral(" smtp.example.com ") << QValidator::Intermediate;
    QTest::newRow("host: space inside") << Kind::Url << QStringLiteral("smtp example.com") << QValidator::Invalid;
    QTest::newRow("host: underscore in a host name") << Kind::Url << QStringLiteral("mail_server") << QValidator::Invalid;
    QTest::newRow("host: two dots") << Kind::Url << QStringLiteral("smtp..example.com") << QValidator::Invalid;
    QTest::newRow("host: label starting with a hyphen") << Kind::Url << QStringLiteral("-smtp.example.com") << QValidator::Invalid;
    QTest::newRow("host: IPv4 part above 255") << Kind::Url << QStringLiteral("192.168.0.256") << QValidator::Invalid;
    QTest::newRow("host: five IPv4 parts") << Kind::Url << QStringLiteral("1.2.3.4.5") << QValidator::Invalid;
    QTest::newRow("host: port above 65535") << Kind::Url << QStringLiteral("host:65536") << QValidator::Invalid;
    QTest::newRow("host: port with letters") << Kind::Url << QStringLiteral("host:ftp") << QValidator::Invalid;
    QTest::newRow("host: invalid IPv6 address") << Kind::Url << QStringLiteral("[1::2::3]") << QValidator::Invalid;
    QTest::newRow("host: IPv6 address with letters beyond hex") << Kind::Url << QStringLiteral("[fe80::g]") << QValidator::Invalid;
    QTest::newRow("host: text after the IPv6 bracket") << Kind::Url << QStringLiteral("[::1]x") << QValidator::Invalid;
    QTest::newRow("host: scheme starting with a digit") << Kind::Url << QStringLiteral("1ftp://host") << QValidator::Invalid;
    QTest::newRow("host: bad host in a URL") << Kind::Url << QStringLiteral("ftp://bad_host/") << QValidator::Invalid;
    QTest::newRow("host: label longer than 63 characters") << Kind::Url << QString(64, QLatin1Char('a')) + QStringLiteral(".com") << QValidator::Invalid;
    QTest::newRow("patterns: one pattern") << Kind::FilePatterns << QStringLiteral("*.pdf") << QValidator::Acceptable;
    QTest::newRow("patterns: several patterns with wildcards") << Kind::FilePatterns << QStringLiteral("*.pdf\n??Job.*\nreport[0-9][!a-z].txt") << QValidator::Acceptable;
    QTest::newRow("patterns: empty and blank lines are skipped") << Kind::FilePatterns << QStringLiteral("\n*.pdf\n   \n\n*.tif\n") << QValidator::Acceptable;
    QTest::newRow("patterns: Windows line ends") << Kind::FilePatterns << QStringLiteral("*.pdf\r\n*.tif\r\n") << QValidator::Acceptable;
    QTest::newRow("patterns: closing bracket first in a class") << Kind::FilePatterns << QStringLiteral("[]x].txt") << QValidator::Acceptable;
    QTest::newRow("patterns: lone closing bracket") << Kind::FilePatterns << QStringLiteral("a].txt") << QValidator::Acceptable;
    QTest::newRow("patterns: regular expression characters are plain") << Kind::FilePatterns << QStringLiteral("(a)+{1}$.^|") << QValidator::Acceptable;
    QTest::newRow("patterns: non-ASCII names") << Kind::FilePatterns << QStringLiteral("Bücher-*.pdf\n[äöü]*") << QValidator::Acceptable;
    QTest::newRow("patterns: empty text") << Kind::FilePatterns << QString() << QValidator::Intermediate;
    QTest::newRow("patterns: blank lines only") << Kind::FilePatterns << QStringLiteral(" \n\t\n") << QValidator::Intermediate;
    QTest::newRow("patterns: separator inside a class") << Kind::FilePatterns << QStringLiteral("a[/]b") << QValidator::Invalid;
    QTest::newRow("patterns: class holding only a closing bracket") << Kind::FilePatterns << QStringLiteral("a[]") << QValidator::Invalid;
    QTest::newRow("patterns: negated class never closed") << Kind::FilePatterns << QStringLiteral("a[!]") << QValidator::Invalid;
    // clang-format on
}

void tst_Validators::statesWhileTyping()
{
    QFETCH(Kind, kind);
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    QCOMPARE(validate(*makeValidator(kind), input), state);
}

void tst_Validators::urlFixupRemovesSurroundingSpace()
{
    const URLValidator validator;
    QString text = QStringLiteral("  smtp.example.com\t");
    validator.fixup(text);
    QCOMPARE(text, QStringLiteral("smtp.example.com"));
    QCOMPARE(validate(validator, text), QValidator::Acceptable);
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
