CREATE TABLE IF NOT EXISTS "users" ("id" TEXT NOT NULL, "first_name" TEXT NOT NULL, "last_name" TEXT NOT NULL, "email" TEXT NOT NULL, "customer_id" TEXT NULL);
