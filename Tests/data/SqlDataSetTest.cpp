#include "platform/sql/TSqlDataSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "data/NotingLink.h"
#include "framework/Bytes.h"
#include "platform/data/TDataSource.h"
#include "platform/framework/TReader.h"
#include "platform/framework/TStream.h"
#include "platform/framework/TWriter.h"

namespace zy::testing {
namespace {

/// A table of four records in a database of its own, a data set on it, and a link to one of its fields.
class SqlDataSet : public ::testing::Test {
 protected:
  SqlDataSet() {
    Set.ExecSQL("CREATE TABLE prices (id INTEGER PRIMARY KEY, price REAL, label TEXT)");
    Set.ExecSQL("INSERT INTO prices VALUES (1, 10.5, 'one'), (2, NULL, 'two'), (3, 30, NULL), (4, -4e300, 'vier ü')");
    Set.SetTableName("prices");
    Source.SetDataSet(&Set);
    Link.SetFieldName("price");
    Link.SetDataSource(&Source);
  }
  std::vector<double> Prices() {
    std::vector<double> Result;
    Set.Walk([&] { Result.push_back(Link.Field()->IsNull() ? -1.0 : Link.Field()->AsFloat()); });
    return Result;
  }

  TSqlDataSet Set;
  TDataSource Source;
  TNotingLink Link;
};

TEST_F(SqlDataSet, WalksAndComesBack) {
  Set.Open();
  EXPECT_EQ(Set.RecordCount(), 4);
  EXPECT_TRUE(Set.Bof() && !Set.Eof());
  Set.Next();
  EXPECT_TRUE(Link.Field()->IsNull());
  EXPECT_EQ(Link.Field()->AsFloat(), 0.0);
  const TBookmark Place = Set.GetBookmark();
  EXPECT_EQ(Prices(), (std::vector<double>{10.5, -1, 30, -4e300}));
  EXPECT_EQ(Set.RecNo(), 1);

  Set.Last();
  EXPECT_TRUE(Set.Eof());
  EXPECT_EQ(Set.FieldByName("LABEL").AsString(), "vier ü");
  Prices();
  EXPECT_TRUE(Set.Eof());  // an application's own loop that stands at its end stays there
  Set.Next();
  EXPECT_EQ(Set.RecNo(), 3);
  Set.GotoBookmark(Place);
  EXPECT_EQ(Set.FieldByName("id").AsInteger(), 2);
  Set.Prior();
  EXPECT_FALSE(Set.Bof());
  Set.Prior();
  EXPECT_TRUE(Set.Bof());

  EXPECT_THROW(Set.Walk([&] { throw EConvertError("bad"); }), EConvertError);
  EXPECT_EQ(Set.RecNo(), 0);
  EXPECT_FALSE(Set.ControlsDisabled());
  Set.Refresh();
  EXPECT_NE(ErrorOf([&] { Set.GotoBookmark(Place); }), "");  // other records may stand there now
}

TEST_F(SqlDataSet, AnEmptyResultHasNoRecordAndStillFields) {
  Set.SetQuery("SELECT price FROM prices WHERE id > 99");
  Set.Open();
  EXPECT_TRUE(Set.Bof() && Set.Eof());
  EXPECT_FALSE(Set.GetBookmark());
  Set.Next();
  Set.Last();
  EXPECT_EQ(Set.RecNo(), -1);
  EXPECT_TRUE(Set.FieldByName("price").IsNull());
  EXPECT_TRUE(Prices().empty());
  EXPECT_NE(ErrorOf([&] { Set.Edit(); }), "");
}

TEST_F(SqlDataSet, ReadsEveryKindOfValue) {
  struct TCase {
    const char* Expression;
    double Number;  // not a number: there is none
    const char* Text;
  };
  // Day numbers counted with Python: (date(2024, 2, 29) - date(1899, 12, 30)).days = 45351.
  const TCase Cases[] = {{"7", 7, "7"},
                         {"0.1", 0.1, "0.1"},
                         {"9007199254740993", 9007199254740992.0, "9007199254740993"},
                         {"'-2.5e3'", -2500, "-2.5e3"},
                         {"'2024-02-29'", 45351, "2024-02-29"},
                         {"'2024-02-29 18:00:00.000'", 45351.75, "2024-02-29 18:00:00.000"},
                         {"'2024-02-29T06:00Z'", 45351.25, "2024-02-29T06:00Z"},
                         {"'12:00'", 0.5, "12:00"},
                         {"NULL", 0, ""},
                         {"'2023-02-29'", NAN, "2023-02-29"},
                         {"'24:00'", NAN, "24:00"},
                         {"'2024-02-29 1'", NAN, "2024-02-29 1"},
                         {"''", NAN, ""},
                         {"'many'", NAN, "many"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Expression);
    Set.SetQuery(std::string("SELECT ") + Case.Expression + " AS v");
    Set.Open();
    const TField& Field = Set.FieldByName("v");
    EXPECT_EQ(Field.AsString(), Case.Text);
    if (std::isnan(Case.Number))
      EXPECT_NE(ErrorOf([&] { Field.AsFloat(); }).find("\"v\""), std::string::npos);
    else
      EXPECT_EQ(Field.AsFloat(), Case.Number);
  }
  Set.SetQuery("SELECT 1e19 AS v");
  Set.Open();
  EXPECT_NE(ErrorOf([&] { Set.FieldByName("v").AsInteger(); }), "");
}

TEST_F(SqlDataSet, TellsItsLinks) {
  using enum TDataEvent;
  int Changes = 0;
  Link.SetOnDataChange([&] { ++Changes; });
  Link.TakeEvents();
  Set.Open();
  EXPECT_EQ(Link.TakeEvents(), (TEvents{UpdateState, LayoutChange, UpdateRecord, DataSetChange}));
  EXPECT_EQ(Changes, 1);
  Set.Next();
  Set.First();
  Set.First();
  EXPECT_EQ(Link.TakeEvents(), (TEvents{DataSetScroll, DataSetScroll}));

  Set.DisableControls();
  Set.DisableControls();
  Set.Last();
  Set.EnableControls();
  EXPECT_EQ(Link.TakeEvents(), TEvents{});
  Set.EnableControls();
  EXPECT_EQ(Link.TakeEvents(), (TEvents{DataSetChange}));
  Set.EnableControls();  // one too many does no harm
  EXPECT_FALSE(Set.ControlsDisabled());

  Changes = 0;
  Set.Edit();
  Set.FieldByName("label").SetAsString("new");
  EXPECT_EQ(Changes, 0);  // another field
  Link.Field()->SetAsFloat(40);
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Link.TakeEvents(), (TEvents{UpdateState, FieldChange, FieldChange}));
  Set.Cancel();
  EXPECT_EQ(Link.TakeEvents(), (TEvents{UpdateState, RecordChange}));
  EXPECT_EQ(Link.Field()->AsFloat(), -4e300);

  Set.DisableControls();  // records changed meanwhile are told, although their number is the same
  Set.Edit();
  Link.Field()->SetAsFloat(40);
  Set.Post();
  Set.EnableControls();
  const TEvents Events = Link.TakeEvents();
  EXPECT_NE(std::find(Events.begin(), Events.end(), UpdateRecord), Events.end());

  Set.Close();
  EXPECT_EQ(Link.TakeEvents(), (TEvents{UpdateState, DataSetChange}));
  EXPECT_EQ(Link.Field(), nullptr);
}

TEST_F(SqlDataSet, StoresRecords) {
  TSqlDataSet Other;  // the same connection
  Other.SetQuery("SELECT price, label FROM prices ORDER BY id");
  Set.Open();
  Set.Next();
  Set.Edit();
  Link.Field()->SetAsFloat(20.25);
  Set.FieldByName("label").Clear();
  Set.Next();  // posts
  EXPECT_EQ(Prices(), (std::vector<double>{10.5, 20.25, 30, -4e300}));
  Set.Append();
  EXPECT_TRUE(Link.Field()->IsNull());
  Set.FieldByName("price").SetAsInteger(50);
  Set.Post();
  EXPECT_EQ(Set.RecNo(), 4);
  EXPECT_EQ(Set.FieldByName("id").AsInteger(), 5);  // the database's own choice
  Set.First();
  Set.Delete();
  EXPECT_EQ(Prices(), (std::vector<double>{20.25, 30, -4e300, 50}));
  Other.Open();
  EXPECT_EQ(Other.RecordCount(), 4);
  EXPECT_EQ(Other.FieldByName("price").AsFloat(), 20.25);
  EXPECT_TRUE(Other.FieldByName("label").IsNull());
  EXPECT_NE(ErrorOf([&] { Other.Edit(); }).find("cannot be changed"), std::string::npos);

  // What cannot be stored goes on being edited.
  Set.Edit();
  Set.FieldByName("id").SetAsInteger(5);
  EXPECT_NE(ErrorOf([&] { Set.Post(); }).find("UNIQUE"), std::string::npos);
  EXPECT_EQ(Set.State(), TDataSetState::Edit);
  Set.Cancel();
  Set.ExecSQL("DELETE FROM prices WHERE id = 2");
  Set.Edit();
  Link.Field()->SetAsFloat(1);
  EXPECT_NE(ErrorOf([&] { Set.Post(); }).find("no longer"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { Set.Cancel(), Link.Field()->SetAsFloat(1); }).find("not being edited"), std::string::npos);
}

TEST_F(SqlDataSet, ARenamedColumnIsAnErrorOfTheLink) {
  std::vector<std::string> Told;
  Link.SetOnError([&] { Told.push_back(Link.Error()); });
  Set.SetName("Prices");
  Set.Open();
  Set.ExecSQL("ALTER TABLE prices RENAME COLUMN price TO cost");
  Set.Refresh();
  EXPECT_EQ(Link.Field(), nullptr);
  EXPECT_EQ(Link.Error(), "Data set \"Prices\" has no field \"price\"");
  Link.SetFieldName("cost");
  EXPECT_EQ(Link.Error(), "");
  EXPECT_EQ(Link.Field()->AsFloat(), 10.5);
  EXPECT_EQ(Told.size(), 2u);

  // A query that names the column fails as a whole: the records stay.
  Set.SetQuery("SELECT cost FROM prices");
  Set.Open();
  Set.ExecSQL("ALTER TABLE prices RENAME COLUMN cost TO price");
  EXPECT_NE(ErrorOf([&] { Set.Refresh(); }).find("no such column: cost"), std::string::npos);
  EXPECT_EQ(Link.Error(), Set.LastError());
  EXPECT_EQ(Prices().size(), 4u);
  EXPECT_NE(Link.Error(), "");  // a walk over what is there does not make it better
  Set.ExecSQL("ALTER TABLE prices RENAME COLUMN price TO cost");
  Set.Refresh();
  EXPECT_EQ(Link.Error(), "");
}

TEST_F(SqlDataSet, SourcesDataSetsAndLinksDieInAnyOrder) {
  auto* const Dying = new TSqlDataSet;
  Dying->SetQuery("SELECT 1 AS price");
  Dying->Open();
  Source.SetDataSet(Dying);
  EXPECT_TRUE(Link.Active());
  EXPECT_EQ(Link.Field()->AsFloat(), 1.0);
  Link.TakeEvents();
  delete Dying;
  EXPECT_EQ(Source.DataSet(), nullptr);
  EXPECT_FALSE(Link.Active());
  EXPECT_FALSE(Link.TakeEvents().empty());

  auto* const Second = new TDataSource;
  Second->SetDataSet(&Set);
  Link.SetDataSource(Second);
  Link.SetDataSourceFixed(true);
  EXPECT_NE(ErrorOf([&] { Link.SetDataSource(&Source); }), "");
  EXPECT_EQ(Link.DataSource(), Second);
  delete Second;
  EXPECT_EQ(Link.DataSource(), nullptr);
  Set.Open();  // nobody is left to be told

  // A listener that takes down everything in the middle of an event.
  auto Doomed = std::make_unique<TSqlDataSet>();
  auto Between = std::make_unique<TDataSource>();
  Between->SetDataSet(Doomed.get());
  TNotingLink First;
  auto Behind = std::make_unique<TNotingLink>();
  First.SetDataSource(Between.get());
  Behind->SetDataSource(Between.get());
  First.SetOnDataChange([&] {
    Behind.reset();
    Between.reset();
    Doomed.reset();
  });
  Doomed->SetQuery("SELECT 1");
  Doomed->Open();
  EXPECT_EQ(Doomed, nullptr);
  EXPECT_EQ(First.DataSource(), nullptr);
}

TEST_F(SqlDataSet, SaysWhatIsWrongAndStaysClosed) {
  const TTemporaryFolder Folder;
  const std::string Text = (Folder / "no_database.txt").string();
  std::ofstream(Text) << std::string(4096, 'x');
  struct TCase {
    std::string Connection, Query, Part;
  };
  const TCase Cases[] = {{"", "", "neither a table name nor a query"},
                         {"", "SELEC 1", "syntax error"},
                         {"", "SELECT 1; SELECT 2", "multiple statements"},
                         {"", "CREATE TABLE t (x)", "gives no records"},
                         {"", "SELECT 1 UNION ALL SELECT abs(-9223372036854775807 - 1)", "integer overflow"},
                         {(Folder / "missing.db").string(), "SELECT 1", "There is no database file"},
                         {"sqlite:" + Text, "SELECT * FROM t", "not a database"},
                         {"mysql://root:secret@host/db", "SELECT 1", "\"mysql\""},
                         {"postgresql://a:secret@host:port/db", "SELECT 1", "malformed"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Connection + " " + Case.Query);
    TSqlDataSet Bad;
    Source.SetDataSet(&Bad);
    Bad.SetConnectionText(Case.Connection);
    Bad.SetQuery(Case.Query);
    const std::string Error = ErrorOf([&] { Bad.Open(); });
    EXPECT_NE(Error.find(Case.Part), std::string::npos) << Error;
    EXPECT_EQ(Error.find("secret"), std::string::npos) << Error;
    EXPECT_EQ(Link.Error(), Error);
    EXPECT_FALSE(Bad.Active());
  }
  EXPECT_FALSE(std::filesystem::exists(Folder / "missing.db"));
}

TEST_F(SqlDataSet, OpensWhenItsFormHasBeenRead) {
  TMemoryStream Stream;
  TSqlDataSet Saved, Read, Late;
  Saved.SetTableName("prices");
  Saved.Open();
  TWriter(Stream).WriteRootComponent(Saved);
  Stream.Seek(0, TSeekOrigin::Beginning);
  TReader(Stream).ReadRootComponent(&Read);
  EXPECT_EQ(Read.RecordCount(), 4);

  Read.Close();
  Saved.Close();
  Set.ExecSQL("DROP TABLE prices");
  Stream.Seek(0, TSeekOrigin::Beginning);
  Source.SetDataSet(&Late);  // its table is gone: the form is read all the same
  TReader(Stream).ReadRootComponent(&Late);
  EXPECT_FALSE(Late.Active());
  EXPECT_NE(Link.Error().find("no such table"), std::string::npos);
}

TEST_F(SqlDataSet, WalksAMillionRecords) {
  Set.SetQuery(
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
      "SELECT i * 0.5 AS price, 'r' || i AS label FROM n");
  Set.Open();
  ASSERT_EQ(Set.RecordCount(), 1000000);
  double Sum = 0.0;
  Set.Walk([&] { Sum += Link.Field()->AsFloat(); });
  EXPECT_EQ(Sum, 0.5 * 1e6 * 999999 / 2);
  Set.Last();
  EXPECT_EQ(Set.FieldByName("label").AsString(), "r999999");
}

}  // namespace
}  // namespace zy::testing
