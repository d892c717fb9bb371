// Storage faults: a locked, read-only, damaged or full journal file and an
// unreachable server are refused with a message naming the cause, and
// nothing already in the journal is lost. And where a journal may be.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "journal/qt/Journal.h"
#include "journal/qt/JournalTestSupport.h"

namespace vantor::journal {
namespace {

namespace fs = std::filesystem;

TJobRequest Job(int first, int last) {
  TJobRequest r;
  r.media = "dlt4";
  r.target = "/tmp/x.pdf";
  r.ranges = {{"ABC", 3, first, last}};
  return r;
}

std::int64_t PrintOne(TJournal& j, int first, int last) {
  const TReservation r = j.Reserve(Job(first, last));
  EXPECT_TRUE(r.Granted());
  j.MarkSent(r.jobId, {"ABC", 3, first, last});
  j.Finish(r.jobId, TJobOutcome::Printed);
  return r.jobId;
}

// What a journal error says, or "" when none was thrown.
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const TJournalError& e) {
    return e.what();
  }
  return "";
}

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class JournalFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vjf_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    where_.path = (dir_ / "journal.sqlite").string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  TJournalLocation where_;
};

TEST_F(JournalFaults, LockedByAnotherWriter) {
  TJournal::TOptions quick;
  quick.busyTimeoutMs = 200;
  auto j = TJournal::Create(where_, quick);
  const std::int64_t kept = PrintOne(*j, 100, 129);
  {
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
    other.setDatabaseName(QString::fromStdString(where_.path));
    ASSERT_TRUE(other.open());
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    const std::string error = ErrorOf([&] { j->Reserve(Job(200, 229)); });
    EXPECT_NE(error.find("the journal is locked by another program"), std::string::npos) << error;
    ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("locker"));
  EXPECT_EQ(j->Job(kept)->outcome, TJobOutcome::Printed);
  EXPECT_TRUE(j->Reserve(Job(200, 229)).Granted());
}

TEST_F(JournalFaults, ReadOnlyFileOrFolder) {
  TJournal::Create(where_).reset();
  std::string error;
  if (geteuid() == 0) {
    // Root writes through permissions; a read-only bind mount, in a mount
    // namespace of this process's own, stops it.
    ASSERT_EQ(unshare(CLONE_NEWNS), 0);
    ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    ASSERT_EQ(mount(dir_.c_str(), dir_.c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    error = ErrorOf([&] { TJournal::Open(where_); });
    umount2(dir_.c_str(), MNT_DETACH);
    EXPECT_NE(error.find("the journal's folder is read-only (Read-only file system)"), std::string::npos) << error;
  } else {
    fs::permissions(where_.path, fs::perms::owner_read);
    error = ErrorOf([&] { TJournal::Open(where_); });
    EXPECT_NE(error.find("the journal is read-only (Permission denied)"), std::string::npos) << error;
  }
}

TEST_F(JournalFaults, DamagedFileIsRefusedAndLeftAsItWas) {
  std::string garbage;
  for (int i = 0; i < 200; ++i) garbage += "not a journal at all ";
  std::ofstream(where_.path, std::ios::binary) << garbage;
  const std::string error = ErrorOf([&] { TJournal::Open(where_); });
  EXPECT_NE(error.find("the journal file is damaged or is not a journal"), std::string::npos) << error;
  EXPECT_EQ(Contents(where_.path), garbage);

  // A journal whose tables were written over in the middle.
  fs::remove(where_.path);
  {
    auto j = TJournal::Create(where_);
    for (int i = 0; i < 40; ++i) PrintOne(*j, i * 10, i * 10 + 9);
  }
  std::string bytes = Contents(where_.path);
  ASSERT_GT(bytes.size(), 8192u);
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
  std::ofstream(where_.path, std::ios::binary | std::ios::trunc) << bytes;
  const std::string damaged = ErrorOf([&] {
    auto j = TJournal::Open(where_);
    j->Reserve(Job(900, 905));
    j->List({});
  });
  EXPECT_NE(damaged.find("the journal file is damaged"), std::string::npos) << damaged;
}

TEST_F(JournalFaults, FullDiskRefusesTheJobAndKeepsTheJournal) {
  // A 1 MiB tmpfs in a mount namespace of this process's own: the journal
  // with its log and shared-memory files does not fit the 64 KiB that the
  // other full-disk tests use.
  const fs::path folder = dir_ / "full";
  fs::create_directories(folder);
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "no right to mount a small tmpfs here (needs root)";
  struct TUnmount {
    fs::path path;
    ~TUnmount() { umount2(path.c_str(), MNT_DETACH); }
  } unmount{folder};
  TJournalLocation where;
  where.path = (folder / "journal.sqlite").string();
  std::int64_t kept = 0;
  {
    auto j = TJournal::Create(where);
    kept = PrintOne(*j, 100, 129);
    // Whatever room is left goes to another file.
    std::ofstream more(folder / "more", std::ios::binary);
    const std::string block(4096, 'x');
    while (more.write(block.data(), static_cast<std::streamsize>(block.size())) && more.flush()) {
    }
    std::string error;
    for (int i = 0; i < 200 && error.empty(); ++i) {
      TJobRequest big = Job(0, 0);
      big.target = std::string(2000, 'p');
      big.ranges = {{"Q", 5, i * 100, i * 100 + 99}};
      error = ErrorOf([&] { j->Reserve(big); });
    }
    EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
  }
  fs::remove(folder / "more");
  auto j = TJournal::Open(where);
  ASSERT_TRUE(j->Job(kept));
  EXPECT_EQ(j->Job(kept)->RangesIn(TPieceState::Sent), (std::vector<TSerialRange>{{"ABC", 3, 100, 129}}));
  EXPECT_TRUE(j->Reserve(Job(300, 310)).Granted());
}

TEST_F(JournalFaults, FolderInPlaceOfTheFile) {
  fs::create_directories(where_.path);
  EXPECT_NE(ErrorOf([&] { TJournal::Open(where_); }).find(": not a file"), std::string::npos);
}

TEST(JournalServer, UnreachableOrMissing) {
  TJournalLocation nowhere = *ParseJournalLocation("postgresql://ops@127.0.0.1:1/journal").value;
  const std::string error = ErrorOf([&] { TJournal::Open(nowhere); });
  EXPECT_EQ(error.rfind("journal postgresql://ops@127.0.0.1:1/journal: cannot connect: the journal server cannot be "
                        "reached",
                        0),
            0u)
      << error;

  const std::string url = testing::PostgresUrl();
  if (url.empty()) GTEST_SKIP() << "no PostgreSQL server for the journal tests: start one with scripts/pg-server";
  TJournalLocation missing = *ParseJournalLocation(url).value;
  missing.database = "no_such_journal";
  const std::string none = ErrorOf([&] { TJournal::Open(missing); });
  EXPECT_NE(none.find("the journal database or user does not exist"), std::string::npos) << none;
}

// The URL's parameters reach the server's client library as values: one
// that reads like more parameters stays the application's name.
TEST(JournalServer, ParametersStayValues) {
  testing::TScratchJournal scratch("postgresql");
  if (!scratch.Ok()) GTEST_SKIP() << scratch.WhyNot();
  TJournalLocation where = scratch.Location();
  where.options = {{"application_name", "label port=1 host=nowhere 'x\\"}, {"connect_timeout", "5"}};
  EXPECT_EQ(ErrorOf([&] { TJournal::Open(where); }), "");
}

TEST(JournalLocation, PathsAndUrls) {
  struct TRow {
    const char* text;
    const char* display;  // nullptr: refused
    const char* error;
  } rows[] = {
      {"/var/lib/vantor/journal.sqlite", "/var/lib/vantor/journal.sqlite", ""},
      {"journal.db", "journal.db", ""},
      {"postgresql://ops@db.example:6543/tapes", "postgresql://ops@db.example:6543/tapes", ""},
      {"postgres://ops@db/tapes", "postgresql://ops@db:5432/tapes", ""},
      {"postgresql://ops@db/tapes?sslmode=require&connect_timeout=3",
       "postgresql://ops@db:5432/tapes?sslmode=require&connect_timeout=3", ""},
      {"postgresql://ops:secret@db/tapes", nullptr, "the journal URL holds a password"},
      {"postgresql://db/tapes", nullptr, "the journal URL names no user"},
      {"postgresql://ops@db/", nullptr, "the journal URL names no database"},
      {"postgresql://ops@db/tapes?options=-c", nullptr, "the journal URL's option 'options' is unknown"},
      {"postgresql://ops@db/tapes?sslmode=a;b", nullptr, "the journal URL's option 'sslmode' has a bad value"},
      {"mysql://ops@db/tapes", nullptr, "'mysql://ops@db/tapes' is neither a file nor a postgresql:// URL"},
      {"", nullptr, "the journal location is empty"},
      // Parameters: a short list, each value checked; a control character,
      // raw or encoded, would start a parameter of its own in libpq.
      {"postgresql://ops@db/tapes?application_name=x%09port=55432", nullptr,
       "the journal URL holds a control character"},
      {"postgresql://ops@db/tapes?application_name=x\tport=55432", nullptr,
       "the journal URL holds a control character"},
      {"postgresql://o%0Aps@db/tapes", nullptr, "the journal URL holds a control character"},
      {"postgresql://ops@db/ta%00pes", nullptr, "the journal URL holds a control character"},
      {"postgresql://ops@db/tapes?port=55432", nullptr, "the journal URL's option 'port' is unknown"},
      {"postgresql://ops@db/tapes?host=evil", nullptr, "the journal URL's option 'host' is unknown"},
      {"postgresql://ops@db/tapes?sslmode=require&sslmode=disable", nullptr,
       "the journal URL gives the option 'sslmode' twice"},
      {"postgresql://ops@db/tapes?connect_timeout=0", nullptr,
       "the journal URL's option 'connect_timeout' has a bad value (seconds from 1 to 3600)"},
      {"postgresql://ops@db/tapes?application_name=a%3Bb", nullptr,
       "the journal URL's option 'application_name' has a bad value"},
      {"postgresql://ops@db/tapes?application_name=label%20port%3D1", "",
       "postgresql://ops@db:5432/tapes?application_name=label%20port%3D1"},
      {"postgresql://o%40ps@[::1]:6543/t%C3%A4pes", "", "postgresql://o%40ps@[::1]:6543/t%C3%A4pes"},
      {"postgresql://ops@db:0/tapes", nullptr, "'postgresql://ops@db:0/tapes' is not a valid URL"},
      {"postgresql://ops@d b/tapes", nullptr, "'postgresql://ops@d b/tapes' is not a valid URL"},
      // A refused URL never shows its password, wherever it stands.
      {"postgresql://ops:TopSecret@db:x/tapes", nullptr, "the journal URL holds a password"},
      {"postgresql://ops:Top/Secret@db/tapes", nullptr, "'postgresql://ops:***@db/tapes' is not a valid URL"},
      {"postgresql://ops:Top@Secret@db/tapes", nullptr, "the journal URL holds a password"},
      {"postgresql://ops:Top%zzSecret@db/tapes", nullptr, "the journal URL holds a password"},
      {"postgresql://ops:TopSecret@db/tapes#x", nullptr, "'postgresql://ops:***@db/tapes#x' is not a valid URL"},
      {"mysql://ops:TopSecret@db/tapes", nullptr, "'mysql://ops:***@db/tapes' is neither a file"},
  };
  for (const TRow& row : rows) {
    const auto parsed = ParseJournalLocation(row.text);
    if (row.display) {
      // An empty display: the URL shown is in the third column.
      const std::string display = *row.display ? row.display : row.error;
      ASSERT_TRUE(parsed.value) << row.text << ": " << parsed.error;
      EXPECT_EQ(parsed.value->Display(), display);
      // What is shown reads back as the same location.
      const auto again = ParseJournalLocation(display);
      ASSERT_TRUE(again.value) << display << ": " << again.error;
      EXPECT_EQ(again.value->Display(), display);
    } else {
      EXPECT_FALSE(parsed.value) << row.text;
      EXPECT_EQ(parsed.error.rfind(row.error, 0), 0u) << row.text << ": " << parsed.error;
      EXPECT_EQ(parsed.error.find("Secret"), std::string::npos) << parsed.error;
    }
  }
  EXPECT_TRUE(DefaultJournalPath().ends_with("/journal.sqlite"));
}

}  // namespace
}  // namespace vantor::journal
