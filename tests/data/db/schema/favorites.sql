CREATE TABLE IF NOT EXISTS "favorites" ("user_id" TEXT NOT NULL, "timestamp" INTEGER NOT NULL, "favorite_plants" TEXT NOT NULL, PRIMARY KEY ("user_id"));
