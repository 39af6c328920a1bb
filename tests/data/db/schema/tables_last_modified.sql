CREATE TABLE IF NOT EXISTS "tables_last_modified" ("table_name" TEXT NOT NULL, "last_modified" INTEGER NOT NULL, PRIMARY KEY ("table_name"));
