#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/data/TDataSet.h"

namespace zy {

class TSqlConnection;
class TSqlRecords;

/// Records of a table or of a query in a database.
///
/// Opening reads all records and keeps them in memory, nine bytes a value and texts as long as they are, so that they
/// are walked at full speed and a lost connection takes nothing away; name the columns that are needed in Query where
/// a table is wide. Refresh reads anew.
///
/// A table with a primary key can be changed: it is shown in the order of the key, each Post and Delete is one
/// statement, and a new or changed record reads as the database stored it. Everything else is read-only.
class TSqlDataSet : public TDataSet {
  ZY_CLASS(TSqlDataSet, TDataSet)
  explicit TSqlDataSet(TComponent* Owner = nullptr);
  ~TSqlDataSet() override;

  /// Where the database is:
  /// - empty or ":memory:": a database of its own in memory, which lasts as long as a data set uses it;
  /// - "sqlite:PATH" or a plain path: an SQLite file, which must exist (an empty file is an empty database);
  /// - "postgresql://USER:PASSWORD@HOST:PORT/DATABASE?OPTION=VALUE": a PostgreSQL server. All parts may be left out;
  ///   options are those of its client library, such as sslmode, and connect_timeout, 10 seconds unless given.
  ///   Reserved characters stand in percent form.
  ///
  /// Data sets with the very same text share one connection. The text is stored with a form, a password in it as well.
  /// Setting it closes the data set, as do the two below.
  const std::string& ConnectionText() const { return FConnectionText; }
  void SetConnectionText(const std::string& Value);
  /// Table or view, in the case in which it was made; a schema may stand before a point. Not used while there is a
  /// Query.
  const std::string& TableName() const { return FTableName; }
  void SetTableName(const std::string& Value);
  /// A statement that gives records.
  const std::string& Query() const { return FQuery; }
  void SetQuery(const std::string& Value);

  /// Runs a statement that gives no records, whether the data set is open or not. Throws EDatabaseError.
  void ExecSQL(const std::string& Statement);

 protected:
  std::vector<TFieldDef> ReadRecords() override;
  void DropRecords() override;
  int GetRecordCount() const override;
  TFieldValue GetValue(int Row, int Field) const override;
  bool GetCanModify() const override { return !FKey.empty(); }
  bool StoreRecord(int Row, const std::vector<TEdited>& Values) override;
  bool RemoveRecord(int Row) override;

 private:
  struct TStatement;
  void SetText(std::string& Field, const std::string& Value);
  TSqlConnection& Connection();
  void AddKey(TStatement& Statement, int Row);
  TSqlRecords RunOnRecord(const TStatement& Statement);

  std::string FConnectionText;
  std::string FTableName;
  std::string FQuery;
  std::shared_ptr<TSqlConnection> FConnection;
  std::unique_ptr<TSqlRecords> FRecords;
  std::vector<int> FKey;  // fields of the table's primary key
};

}  // namespace zy
